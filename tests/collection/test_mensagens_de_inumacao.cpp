// The burial notices viewer: the period's edges (start on or after the first day, end by the last
// day), the branch's notices only, the read ones shown only on request with the read value, and the
// marking of the ticked unread notices all or none.
#include "collection/ufrmVisualizarMensagens.h"
#include "reports/RelatoriosDeTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The tests store notices with a circulation period and a recipient branch, open the viewer and
// compare the rows of its list, then mark notices as read and count the stored readings. The user
// and branch in local decide what is listed and whose readings are written, so SetUp fills them
// before a window opens. The list is filled on opening and again by the filter and marking
// buttons.
class MensagensDeInumacao : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The period starts seven days before this date, and this exact time is what marking
        // stores as the reading time.
        defineAgora(QDateTime(QDate(2024, 5, 20), QTime(15, 0)));
        minha = filial("Minha");
        outra = filial("Outra");
        local->idFilialUsuario = minha;
        local->idUsuario = usuario("Paula", "paula");
    }
    // A branch of 0 means the user's own. The defaults give a notice the viewer lists, so each
    // test changes only the value it is about.
    int notificacao(const QString& texto, const QDateTime& inicio, const QDateTime& fim, int tipo = 2, int idFilial = 0,
                    const QString& titulo = QStringLiteral("NOTIFICAÇÃO INUMAÇÃO")) {
        const int id = insere("INSERT INTO tbgMensagem (dsTitulo, dsMensagem, nnTipoMensagem, dtInicioCirculacao, dtFimCirculacao) "
                              "VALUES (:t, :m, :k, :i, :f) RETURNING idMensagem",
                              {{"t", titulo}, {"m", texto}, {"k", tipo}, {"i", inicio}, {"f", fim}});
        insere("INSERT INTO tbgDestinatarioMensagem (idMensagem, idFilial) VALUES (:m, :f) RETURNING idDestinatario",
               {{"m", id}, {"f", idFilial ? idFilial : minha}});
        return id;
    }
    // Joins text, period and read value, in that order. Column 0 is left out because it holds the
    // tick box.
    static QStringList textos(QTreeWidget* l) {
        QStringList t;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            t << l->topLevelItem(i)->text(2) + "|" + l->topLevelItem(i)->text(1) + "|" + l->topLevelItem(i)->text(3);
        return t;
    }
    std::unique_ptr<TfrmVisualizarMensagens> janela() {
        return abre<TfrmVisualizarMensagens>(QStringLiteral("TfrmVisualizarMensagens"));
    }
    static QDateTime dia(int d, int h = 0) { return QDateTime(QDate(2024, 5, d), QTime(h, 0)); }
    int minha = 0, outra = 0;
};

}  // namespace

TEST_F(MensagensDeInumacao, PeriodEdgesBranchAndReadNotices) {
    // Starts one hour before the first day, so it stays out although it ends inside the period.
    notificacao("começa antes", dia(12, 23), dia(14));
    // Starts at midnight on the 13th. Exactly 168 hours before the clock would be 15:00 that day,
    // so its presence shows that the first day counts from its beginning.
    notificacao("primeiro dia", dia(13), dia(13, 8));
    // Ends at 23:00 on the last day, later than the clock's 15:00, and is still listed: the last
    // day counts whole.
    notificacao("termina no último dia", dia(18), dia(20, 23));
    // Starts inside the period but ends at midnight on the 21st, just past the last day.
    notificacao("termina depois", dia(19), dia(21));
    notificacao("outra filial", dia(15), dia(15), 2, outra);
    notificacao("outro título", dia(15), dia(15), 2, 0, QStringLiteral("AVISO"));
    const int lida = notificacao("já lida", dia(16), dia(16), 1);
    // This reading by the current user is what hides the notice until all are asked for.
    insere("INSERT INTO tbgMensagemLida (idMensagem, idUsuario, dtLeitura) VALUES (:m, :u, :d) RETURNING idMensagemLida",
           {{"m", lida}, {"u", local->idUsuario}, {"d", dia(17)}});

    auto j = janela();
    EXPECT_EQ(j->edtDe->text(), "13/05/2024");  // the server date less 168 hours
    EXPECT_EQ(j->edtFim->text(), "20/05/2024");
    // Two of the seven notices are left, listed on opening without a press of the filter button.
    EXPECT_EQ(textos(j->lsvLista), (QStringList{"primeiro dia|13/05/2024 - 13/05/2024|0",
                                                "termina no último dia|18/05/2024 - 20/05/2024|0"}));
    j->chkExibirTodas->setChecked(true);
    j->btnFiltrar->click();
    // The read notice takes its place by start date, between the other two, with read value 1.
    EXPECT_EQ(textos(j->lsvLista), (QStringList{"primeiro dia|13/05/2024 - 13/05/2024|0", "já lida|16/05/2024 - 16/05/2024|1",
                                                "termina no último dia|18/05/2024 - 20/05/2024|0"}));
    j->edtFim->setText("31/02/2024");
    j->btnFiltrar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Informe uma Data Válida"));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
}

TEST_F(MensagensDeInumacao, MarkingTheTickedUnreadNoticesIsAllOrNothing) {
    const int a = notificacao("a", dia(14), dia(14));
    const int b = notificacao("b", dia(15), dia(15));
    notificacao("c", dia(16), dia(16));
    auto j = janela();
    ASSERT_EQ(j->lsvLista->topLevelItemCount(), 3);
    j->btnLidos->click();  // nothing ticked: the list is only filled again
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 0);
    EXPECT_EQ(j->lsvLista->topLevelItemCount(), 3);

    // The reading of "b" fails: "a" is not kept either.
    if (con().backend() == qrv::db::Backend::PostgreSQL) {
        // The trigger refuses only the reading of b, so a zero count afterwards means that the
        // reading of a was undone as well. PostgreSQL needs a separate function for the trigger to
        // call.
        con().execRaw(QStringLiteral("CREATE FUNCTION fnFalhaLeituraTeste() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "IF NEW.idMensagem = %1 THEN RAISE EXCEPTION 'falha'; END IF; RETURN NEW; END $$")
                          .arg(b));
        con().execRaw(QStringLiteral("CREATE TRIGGER trgFalhaLeituraTeste BEFORE INSERT ON tbgMensagemLida FOR EACH ROW "
                                     "EXECUTE FUNCTION fnFalhaLeituraTeste()"));
    } else {
        // In SQLite the trigger body can raise the error itself. ABORT undoes only the failing
        // statement, so rows from earlier statements go only if the transaction is rolled back.
        con().execRaw(QStringLiteral("CREATE TRIGGER trgFalhaLeituraTeste BEFORE INSERT ON tbgMensagemLida WHEN NEW.idMensagem = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'falha'); END")
                          .arg(b));
    }
    // Rows follow the start date, so items 0 and 1 are a and b.
    j->lsvLista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    j->lsvLista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    j->btnLidos->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Não foi possível marcar as mensagens como lidas; nenhuma foi marcada."));
    // All three notices are still unread and therefore still listed.
    EXPECT_EQ(j->lsvLista->topLevelItemCount(), 3);

    // PostgreSQL requires the table name when a trigger is dropped, while SQLite's syntax has no
    // such clause.
    con().execRaw(QStringLiteral("DROP TRIGGER trgFalhaLeituraTeste") +
                  (con().backend() == qrv::db::Backend::PostgreSQL ? QStringLiteral(" ON tbgMensagemLida") : QString()));
    j->chkTodos->click();
    j->btnLidos->click();
    // Checks the user and the time as well as the count: three readings at 15:00 on the 20th, the
    // fixed clock.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida WHERE idUsuario = :u AND dtLeitura = :d",
                    {{"u", local->idUsuario}, {"d", dia(20, 15)}})
                  .toInt(),
              3);
    // Marking fills the list again, and without the box for all notices nothing unread is left to
    // show.
    EXPECT_EQ(j->lsvLista->topLevelItemCount(), 0);
    // With every notice shown, read ones carry the read value and ticking them changes nothing.
    j->chkExibirTodas->setChecked(true);
    j->btnFiltrar->click();
    ASSERT_EQ(j->lsvLista->topLevelItemCount(), 3);
    EXPECT_EQ(j->lsvLista->topLevelItem(0)->text(3), "1");
    // Clearing the box first makes the next click always tick it; a click on a box still ticked
    // would untick every row.
    j->chkTodos->setChecked(false);
    j->chkTodos->click();
    j->btnLidos->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida").toInt(), 3);
    // With three rows in total, this shows that a has one reading and not a second from the
    // repeated marking.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgMensagemLida WHERE idMensagem = :a", {{"a", a}}).toInt(), 1);
}

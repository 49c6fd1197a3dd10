// The pending acceptances of the sister programs: each kind's window over its tables, the warning
// counter and its texts, the reset, the notify-only rows and the forced end.
#include "PendenciasDeTeste.h"
#include "support/TesteComBanco.h"

#include "app/pendencias/ContagemDeAvisos.h"
#include "app/pendencias/ufrmPendencias.h"
#include "platform/db/SqlFunctions.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace pendencias_de_teste;
using qrv::pendencias::ContagemDeAvisos;
using qrv::pendencias::CriaJanelaDePendencia;

namespace {

// The clock of these tests is fixed here, because the expected lists depend on the age of the
// rows: the order of 30/04/2024 is 6 days old on this date, past the 5 days its message speaks of.
const QDateTime kAgora(QDate(2024, 5, 6), QTime(9, 0));

// What a showing of the window displayed.
struct Exibicao {
    // Set only inside the dialog handler, so it stays false when the check opens no window, and
    // the other fields then stay empty.
    bool mostrada = false;
    QString legenda, titulo, mensagem, aviso, estiloDoAviso;
    QStringList linhas;     // each row's texts joined by "|"
    // Read from the user data of the first column; a row without a number there gives 0.
    QList<int> chaves;      // each row's key
    bool caixas = false;    // the rows have check boxes
};

// Runs the pending-items windows against a test database with a fixed clock and user, and records
// both what was displayed and how often the program was told to end.
class Pendencias : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the connection is used.
        if (HasFatalFailure()) return;
        defineAgora(kAgora);
        // The windows list and count for the logged-in user, so this must be set before any check
        // runs.
        local->idUsuario = kUsuario;
        basesComuns(con());
    }

    // Runs the window of the type as the main window does; `fecha` closes it (OK by default).
    Exibicao verifica(int tipo, bool apenasNotifica = false, std::function<void(TfrmPendencia&)> fecha = {}) {
        Exibicao e;
        auto janela = CriaJanelaDePendencia(tipo);
        janela->flApenasNotifica = apenasNotifica;
        // Ending the program is replaced by a counter, which lets a test go on after a forced end
        // and verify it.
        janela->EncerraAplicacao = [this] { ++encerramentos; };
        // The handler is queued before the check because the modal dialog blocks until it is
        // answered. It reads the texts first and closes the window afterwards, while the labels
        // and rows still exist.
        dialogos->aoAbrirModal([&](QDialog& d) {
            e.mostrada = true;
            e.legenda = d.windowTitle();
            e.titulo = d.findChild<QLabel*>("lblTitulo")->text();
            e.mensagem = d.findChild<QLabel*>("lblMensagem")->text();
            e.aviso = d.findChild<QLabel*>("lblAviso")->text();
            e.estiloDoAviso = d.findChild<QLabel*>("lblAviso")->styleSheet();
            auto* lsv = d.findChild<QTreeWidget*>("lsvPendencias");
            for (int i = 0; i < lsv->topLevelItemCount(); ++i) {
                QStringList textos;
                for (int c = 0; c < lsv->columnCount(); ++c) textos << lsv->topLevelItem(i)->text(c);
                e.linhas << textos.join('|');
                e.chaves << lsv->topLevelItem(i)->data(0, Qt::UserRole).toInt();
                // Each row overwrites the value, so the last one decides, and an empty list leaves
                // it false. The role holds a valid value only where a check state was set on the
                // item.
                e.caixas = lsv->topLevelItem(i)->data(0, Qt::CheckStateRole).isValid();
            }
            if (fecha) fecha(*janela);
            else d.findChild<QPushButton*>("btnOK")->click();
            return d.result();
        });
        janela->VerificaPendencias();
        // When no window opened, the handler is still queued. It refers to locals of this call, so
        // it must be dropped before returning, or the next dialog would run it with dead
        // references.
        dialogos->esqueceModais();
        return e;
    }

    // The column name is pasted into the text because SQL parameters can stand only for values;
    // the type is bound.
    QVariant contagem(const char* coluna, int tipo) {
        return valor(QStringLiteral("SELECT %1 FROM segUsuarioBloqueioAvisos WHERE idTipoAviso = :t").arg(coluna), {{"t", tipo}});
    }

    // Adds up over all the checks of one test and starts again at 0 in the next, since each test
    // gets its own fixture object.
    int encerramentos = 0;
};

}  // namespace

// Each case is a type with its own rows and counter, checked for the whole text of the window and
// for the stored count after one showing.
TEST_F(Pendencias, EachKindListsTheUsersOpenItemsAndCountsTheShowing) {
    struct Caso {
        int tipo;
        const char* legenda;
        const char* titulo;
        QStringList linhas;
        QList<int> chaves;
        const char* mensagem;
        bool caixas;
    };
    const Caso casos[] = {
        {1, "Transferência de Estoque pendentes", "TRANSFERÊNCIAS DE ESTOQUE",
         {"03/05/2024 08:15|Almoxarifado - Centro|Areia|EXCLUSÃO", "01/05/2024 10:30|Almoxarifado - Centro|Cimento|TRANSFERÊNCIA"},
         {0, 0}, "Existem 2 pendência de aceite. Acesse o sistema BRONDEL para aceitar.", false},
        {2, "Transferência de veículo pendentes", "TRANSFERÊNCIAS DE VEÍCULO", {"12 - ABC1D23|Norte|Centro| |02/05/2024"},
         {40}, "Existem 1 pendência de aceite. Acesse o sistema BRONDEL para aceitar.", false},
        {3, "Transferência de Patrimônio pendentes", "TRANSFERÊNCIAS DE PATRIMÔNIO",
         {"Cadeira|ET-01|1500,5|Depósito|Almoxarifado|03/05/2024 14:05|joao"}, {30},
         "Existem 1 pendência de aceite. Acesse o sistema BRONDEL para aceitar.", false},
        {4, "Transferência de Fardamento pendentes", "TRANSFERÊNCIAS DE FARDAMENTO",
         {"Ana Lima|Camisa|2|2|M|20/04/2024|25/04/2024|Carlos||"}, {60},
         "Existem 1 pendência de aceite. Acesse o sistema DIVEN para aceitar.", true},
        // An order seen through both of its branches is listed once.
        {5, "Baixa de Itens de OS pendentes", "BAIXA DE ITENS DE OS PENDENTES",
         {"501|20/04/2024|Maria Solicitante|José Falecido|Centro"}, {70},
         "Existem 1 pendência de aceite. Acesse o sistema BRONDEL para aceitar.", false},
        {6, "Baixa de Itens de OS pendentes", "OS ABERTAS PENDENTES", {"601|30/04/2024|Maria Solicitante|José Falecido|Centro"},
         {80}, "Existem 1 OS com status ABERTA há mais de 5 dias. Acesse o LISVARO para alterar.", false},
        // Delivered exactly the days of grace ago: not yet.
        {8, "Pendência Recimento Pedido Floricultura", "ITENS PENDENTES DE CONFIRMAÇÃO DE RECEBIMENTO",
         {"900|Centro|Rosa|10|10|João Pedido"}, {1}, "Existem 1 pendência de aceite. Acesse o sistema AMBERIL para aceitar.",
         true},
    };
    for (const Caso& c : casos) {
        // Names the type in every failure of this pass, as the expectations below are the same for
        // all cases.
        SCOPED_TRACE(c.tipo);
        itensDoTipo(con(), c.tipo);
        contador(con(), c.tipo, 0, 3);
        // Cleared in each pass, so that the true expected below comes from this type's window and
        // not from the one before.
        local->flLimitaFunerarioGestorPendencias = false;
        const Exibicao e = verifica(c.tipo);
        ASSERT_TRUE(e.mostrada);
        EXPECT_EQ(e.legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(e.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(e.linhas, c.linhas);
        EXPECT_EQ(e.chaves, c.chaves);
        EXPECT_EQ(e.caixas, c.caixas);
        EXPECT_EQ(e.mensagem, QString::fromUtf8(c.mensagem));
        // Three showings allowed and this is the first: 3 - 1 = 2 left.
        EXPECT_EQ(e.aviso, "Faltam 2 avisos antes do bloqueio do sistema!");
        EXPECT_EQ(contagem("qtVisto", c.tipo).toInt(), 1);
        EXPECT_EQ(contagem("qtBloqueia", c.tipo).toInt(), 3);
        EXPECT_TRUE(local->flLimitaFunerarioGestorPendencias);
        EXPECT_EQ(encerramentos, 0);
    }
}

// With 3 showings allowed, the counts 1, 2 and 3 leave 2, 1 and 0 warnings, and the program goes
// on. Only the fourth, when 4 exceeds 3, ends it.
TEST_F(Pendencias, TheCountGoesDownToTheClosingOfTheProgram) {
    itensDoTipo(con(), 2);
    contador(con(), 2, 0, 3);
    const char* avisos[] = {"Faltam 2 avisos antes do bloqueio do sistema!", "Falta 1 aviso antes do bloqueio do sistema!",
                            "Faltam 0 avisos antes do bloqueio do sistema!"};
    // Nothing is reset between passes: each check goes on from the count the previous one stored.
    for (const char* aviso : avisos) {
        const Exibicao e = verifica(2);
        EXPECT_EQ(e.aviso, QString::fromUtf8(aviso));
        EXPECT_FALSE(e.estiloDoAviso.contains("#FF0000"));
        EXPECT_EQ(encerramentos, 0);
        EXPECT_FALSE(dialogos->mostrou("O Sistema será fechado!"));
    }
    // The fourth showing announces the end in red; closing the window (by its close button too) ends
    // the program after the closing message.
    const Exibicao e = verifica(2, false, [](TfrmPendencia& j) { j.close(); });
    EXPECT_EQ(e.aviso, QStringLiteral("ATENÇÃO! O SISTEMA SERÁ FECHADO!"));
    EXPECT_TRUE(e.estiloDoAviso.contains("#FF0000"));
    EXPECT_EQ(contagem("qtVisto", 2).toInt(), 4);
    EXPECT_EQ(encerramentos, 1);
    ASSERT_FALSE(dialogos->mensagens().empty());
    EXPECT_EQ(dialogos->mensagens().back().texto,
              QString::fromUtf8("O Sistema será fechado!\rVá ao sistema BRONDEL e faça o aceite das transferências "
                                "pendentes.\rCaso seja urgente, entre em contato com o Operacional e peça a liberação "
                                "de acesso."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
}

// A positive number on the row wins over the parameter, and the parameter is used only when the
// row has none. The three steps share one fixture, so the final single ending also shows that the
// first two steps ended nothing.
TEST_F(Pendencias, TheAllowedNumberComesFromTheRowOrElseFromParameter9044) {
    itensDoTipo(con(), 2);
    con().execRaw("INSERT INTO cntParametro (idParametro, vlInteger) VALUES (9044, 3)");
    contador(con(), 2, 0, 0);
    EXPECT_EQ(verifica(2).aviso, "Faltam 2 avisos antes do bloqueio do sistema!");
    EXPECT_EQ(contagem("qtBloqueia", 2).toInt(), 3);  // written back with the first showing

    // The row now says 5 while the parameter still says 3, and the warning follows the row: 5 - 1
    // = 4.
    con().execRaw("UPDATE segUsuarioBloqueioAvisos SET qtVisto = 0, qtBloqueia = 5");
    EXPECT_EQ(verifica(2).aviso, "Faltam 4 avisos antes do bloqueio do sistema!");
    EXPECT_EQ(contagem("qtBloqueia", 2).toInt(), 5);

    // Parameter 9044 set to 0 and no number on the row: the first showing already closes.
    con().execRaw("UPDATE cntParametro SET vlInteger = 0 WHERE idParametro = 9044");
    con().execRaw("UPDATE segUsuarioBloqueioAvisos SET qtVisto = 0, qtBloqueia = 0");
    EXPECT_EQ(verifica(2).aviso, QStringLiteral("ATENÇÃO! O SISTEMA SERÁ FECHADO!"));
    EXPECT_EQ(encerramentos, 1);
}

// A missing parameter differs from one set to 0: missing means no limit, while 0 is a limit that
// the first showing already exceeds. The count starts at 10 to show that even a high one does not
// close the program.
TEST_F(Pendencias, WithoutAnyAllowedNumberTheWarningsHaveNoLimit) {
    itensDoTipo(con(), 2);
    contador(con(), 2, 10, 0);
    const Exibicao e = verifica(2);
    EXPECT_EQ(e.aviso, QStringLiteral("Sem limite de avisos: o sistema não será bloqueado por estas pendências."));
    EXPECT_EQ(contagem("qtVisto", 2).toInt(), 11);  // still counted
    EXPECT_EQ(contagem("qtBloqueia", 2).toInt(), 0);
    EXPECT_EQ(encerramentos, 0);
    EXPECT_TRUE(local->flLimitaFunerarioGestorPendencias);  // the time limit of the main window applies
}

TEST_F(Pendencias, ClearedItemsResetTheCounterWithoutAWindow) {
    // Only the counter row is created and no items, which is the state after the user has accepted
    // everything.
    contador(con(), 2, 3, 5);
    EXPECT_FALSE(verifica(2).mostrada);
    EXPECT_EQ(contagem("qtVisto", 2).toInt(), 0);
    // The reset does not keep the old 5: it takes the number from the parameter, or 0 without one.
    EXPECT_EQ(contagem("qtBloqueia", 2).toInt(), 0);  // parameter 9044 missing
    EXPECT_FALSE(local->flLimitaFunerarioGestorPendencias);

    con().execRaw("INSERT INTO cntParametro (idParametro, vlInteger) VALUES (9044, 4)");
    con().execRaw("UPDATE segUsuarioBloqueioAvisos SET qtVisto = 2");
    // The same reset with the parameter present: the count goes from 2 to 0 and the allowed number
    // becomes 4.
    verifica(2);
    EXPECT_EQ(contagem("qtVisto", 2).toInt(), 0);
    EXPECT_EQ(contagem("qtBloqueia", 2).toInt(), 4);
}

// The counter starts at its limit, 3 of 3, where one more counted showing would end the program.
// The stored 3 and the zero endings therefore prove that this one was not counted.
TEST_F(Pendencias, NotifyOnlyRowsListButNeverCountNorClose) {
    itensDoTipo(con(), 8);
    contador(con(), 8, 3, 3, true);
    const Exibicao e = verifica(8, true, [](TfrmPendencia& j) { j.close(); });
    ASSERT_TRUE(e.mostrada);
    EXPECT_EQ(e.linhas.size(), 1);
    // The listed item is left out of the number in the message, which counts 0.
    EXPECT_EQ(e.mensagem, QStringLiteral("Existem 0 pendências de aceite. Acesse o sistema AMBERIL para aceitar."));
    // Worked out from the stored count without adding this showing: 3 - 3 = 0.
    EXPECT_EQ(e.aviso, "Faltam 0 avisos antes do bloqueio do sistema!");
    EXPECT_EQ(contagem("qtVisto", 8).toInt(), 3);
    EXPECT_FALSE(local->flLimitaFunerarioGestorPendencias);
    EXPECT_EQ(encerramentos, 0);

    // Without items nothing happens, and the row is not reset.
    con().execRaw("UPDATE dbVelmira.item_pedido SET qtdRecebido = qtdEnviado");
    // With everything sent also received, no item is left. Unlike the counted kind, whose row goes
    // back to 0, this row keeps its 3.
    EXPECT_FALSE(verifica(8, true).mostrada);
    EXPECT_EQ(contagem("qtVisto", 8).toInt(), 3);
}

TEST_F(Pendencias, TheFlowerShopOrderIsListedOnceItsDaysOfGracePassed) {
    itensDoTipo(con(), 8);
    // Nine showings allowed, so that the two checks below stay far from the limit.
    contador(con(), 8, 0, 9);
    EXPECT_EQ(verifica(8).chaves, QList<int>{1});
    // One day later the second order has passed its grace and joins the first; on the day itself
    // it was not listed yet.
    defineAgora(kAgora.addDays(1));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(verifica(8).chaves, (QList<int>{1, 2}));
}

// Checks the counting rule and its text as plain functions, without a database or a window.
TEST(ContagemDeAvisos, TheShowingCountAndItsWarning) {
    struct Caso {
        int visto, bloqueia;
        // An empty value stands for a missing parameter, which must stay distinct from a parameter
        // of 0.
        std::optional<int> parametro;
        int novoVisto, novoBloqueia;
        bool semLimite, bloqueiaAgora;
        const char* aviso;
    };
    // The second case shows the row's 3 winning over a parameter of 7. In the fifth, -1 on the row
    // counts as no number, so the parameter's 0 applies and the first showing, 1 > 0, already
    // closes. In the last, neither gives a number and there is no limit.
    const Caso casos[] = {
        {0, 3, std::nullopt, 1, 3, false, false, "Faltam 2 avisos antes do bloqueio do sistema!"},
        {1, 3, 7, 2, 3, false, false, "Falta 1 aviso antes do bloqueio do sistema!"},
        {3, 3, std::nullopt, 4, 3, false, true, "ATENÇÃO! O SISTEMA SERÁ FECHADO!"},
        {0, 0, 3, 1, 3, false, false, "Faltam 2 avisos antes do bloqueio do sistema!"},
        {0, -1, 0, 1, 0, false, true, "ATENÇÃO! O SISTEMA SERÁ FECHADO!"},
        {5, 0, std::nullopt, 6, 0, true, false, "Sem limite de avisos: o sistema não será bloqueado por estas pendências."},
    };
    for (const Caso& c : casos) {
        const ContagemDeAvisos r = qrv::pendencias::ContaAviso(c.visto, c.bloqueia, c.parametro);
        EXPECT_EQ(r.qtVisto, c.novoVisto) << c.visto << "/" << c.bloqueia;
        EXPECT_EQ(r.qtBloqueia, c.novoBloqueia) << c.visto << "/" << c.bloqueia;
        EXPECT_EQ(r.semLimite, c.semLimite);
        EXPECT_EQ(r.bloqueia(), c.bloqueiaAgora);
        EXPECT_EQ(qrv::pendencias::TextoDoAviso(r, false).texto, QString::fromUtf8(c.aviso));
    }
    // In the sister program itself the closing is not announced.
    EXPECT_TRUE(qrv::pendencias::TextoDoAviso(qrv::pendencias::ContaAviso(3, 3, {}), true).texto.isEmpty());
}

TEST_F(Pendencias, AShowingCountsFromTheRowAsStoredNotAsListed) {
    // Another workstation of the same user counted a showing after this one listed the items: the
    // count goes on from the stored row, so no showing is lost.
    contador(con(), 2, 2, 9);
    // Read without a condition, so it relies on the counter row just created being the only one in
    // the table.
    const int id = valor("SELECT idBloqueio FROM segUsuarioBloqueioAvisos").toInt();
    // A second connection to the same database plays the other workstation. It registers its
    // showing and closes before this one counts.
    qrv::db::Connection outra;
    ASSERT_TRUE(outra.open(banco->alvo()));
    qrv::pendencias::RegistraAviso(outra, id, std::nullopt);
    outra.close();
    const ContagemDeAvisos c = qrv::pendencias::RegistraAviso(con(), id, std::nullopt);
    // From the stored 2, the other connection makes 3 and this one 4; counting from the 2 seen
    // earlier would give 3.
    EXPECT_EQ(c.qtVisto, 4);
    EXPECT_EQ(contagem("qtVisto", 2).toInt(), 4);
    // The registration must leave no transaction open on the connection, which the rest of the
    // program goes on using.
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(Pendencias, SomaDiasOnBothDatabases) {
    // 2024 is a leap year, so three days from 27 February pass through the 28th and 29th to 1
    // March, with the time of day kept.
    EXPECT_EQ(qrv::db::sqlDateTime(valor("SELECT fnSomaDias(:d, 3)", {{"d", QDateTime(QDate(2024, 2, 27), QTime(15, 0))}})),
              QDateTime(QDate(2024, 3, 1), QTime(15, 0)));
    // A negative number goes back, here across the turn of the year.
    EXPECT_EQ(qrv::db::sqlDateTime(valor("SELECT fnSomaDias(:d, -1)", {{"d", QDateTime(QDate(2024, 1, 1), QTime(0, 0))}})),
              QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    // A null date gives null, not an error or a default date.
    EXPECT_TRUE(valor("SELECT fnSomaDias(NULL, 2)").isNull());
}

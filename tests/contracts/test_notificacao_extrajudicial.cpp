// The extrajudicial notices: the three stages ten days apart, their codes and layouts, the date
// recorded only once the document exists, the list by place and "Incluir Contrato".
#include "TransferenciaDeTeste.h"
#include "app/localizadores/ufrmLocalizaContratoQuorvanel.h"
#include "contracts/NotificacaoExtrajudicial.h"
#include "contracts/ufrmImpNotificacaoExtrajudicial.h"

#include <QTreeWidget>

using namespace qrv::contratos;

namespace {

// Follows one contract's extrajudicial notices from the first print to the third by moving the
// server clock. Each print goes through a window whose preview is intercepted, so the tests can
// compare the printed text with the dates stored in the database. The other tests cover a report
// that cannot be produced, a contract entered through the list without printing, and the wording
// when the lawyer or the CPF is absent. The clock must be set before the window prints, because it
// decides the stage and the date recorded.
class Notificacao : public TransferenciaDeTeste {
protected:
    void SetUp() override {
        TransferenciaDeTeste::SetUp();
        const int advogado = insere("INSERT INTO qrvAdvogadoProcurador (nmAdvogadoProcurador, dsOAB) "
                                    "VALUES ('Dra. Helena Prado', 'CE 12.345') RETURNING idAdvogadoProcurador", {});
        // The printed signature comes from the contract's lawyer, so the base contract is given
        // one here.
        insere("UPDATE qrvContrato SET idAdvogadoProcurador = :a WHERE idContrato = :c RETURNING idContrato",
               {{"a", advogado}, {"c", contrato}});
    }
    // Prints the contract's notice on `dia` through a window that is never shown (as the contract
    // register does) and returns the printed text.
    QString imprime(const QDate& dia) {
        defineAgora(QDateTime(dia, QTime(15, 30)));
        // A new window is made for each print, so the stage can come only from the stored dates
        // and the clock, not from what an earlier window remembers.
        TfrmImpNotificacaoExtrajudicial frm;
        QString texto;
        // The preview hook must be in place before printing starts, since it fills the text while
        // the notice is being shown.
        leAoVisualizar(frm.frxReport, texto);
        frm.ImprimeNotificacao(contrato);
        return texto;
    }
    // Gives the three stored dates as text, with "-" for a stage not reached yet. The time is
    // included because printing stores midnight while "Incluir Contrato" keeps the hour.
    QStringList datas() {
        const NotificacoesDoContrato n = LeNotificacoes(con(), contrato);
        const auto d = [](const QDateTime& t) { return t.isValid() ? t.toString("dd/MM/yyyy hh:mm") : QString("-"); };
        return {d(n.primeira), d(n.segunda), d(n.terceira)};
    }
    // (pdftotext writes "fi" as one ligature: the code is looked for without the word before it.)
    QString codigo(int etapa) { return QStringLiteral("nº %1/0%2").arg(numero).arg(etapa); }
};

}  // namespace

TEST_F(Notificacao, TheThreeStagesComeTenDaysApartAndRepeatWhenAskedEarlier) {
    const QDate d(2024, 5, 6);
    QString texto = imprime(d);
    EXPECT_TRUE(texto.contains(codigo(1))) << texto.toStdString();
    for (const char* trecho : {"NOTIFICAÇÃO EXTRAJUDICIAL", "NOTIFICADO(A): Ana Souza", "Rua das Flores", "Jazigo 101",
                               "Dra. Helena Prado", "OAB CE 12.345"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho;
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "-", "-"}));

    // On 15 May, nine days later, the first notice is repeated and no date is added; on 16 May,
    // the tenth day, the second is due.
    EXPECT_TRUE(imprime(d.addDays(9)).contains(codigo(1)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "-", "-"}));
    EXPECT_TRUE(imprime(d.addDays(10)).contains(codigo(2)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "16/05/2024 00:00", "-"}));
    // 25 May is nine days after the second notice, so that one is repeated; a day later the third
    // comes out.
    EXPECT_TRUE(imprime(d.addDays(19)).contains(codigo(2)));
    texto = imprime(d.addDays(20));
    EXPECT_TRUE(texto.contains(codigo(3)));
    EXPECT_TRUE(texto.contains("TERCEIRA E ÚLTIMA"));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "16/05/2024 00:00", "26/05/2024 00:00"}));
    // There is no fourth stage: forty days after the third notice it is printed again and keeps
    // its date.
    EXPECT_TRUE(imprime(d.addDays(60)).contains(codigo(3)));
    EXPECT_EQ(datas()[2], "26/05/2024 00:00");
}

TEST_F(Notificacao, NoDateIsRecordedWhenTheDocumentCannotBeProduced) {
    QTemporaryDir vazia;
    const QByteArray relatorios = qgetenv("QRV_RELATORIOS");
    // With an empty folder as the report path there is no layout to load, so printing fails before
    // a document exists.
    qputenv("QRV_RELATORIOS", vazia.path().toUtf8());
    defineAgora(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TfrmImpNotificacaoExtrajudicial frm;
    EXPECT_THROW(frm.ImprimeNotificacao(contrato), std::exception);
    // The variable belongs to the whole process, so it is put back before the checks; EXPECT_THROW
    // lets the test go on to this line even when it fails.
    qputenv("QRV_RELATORIOS", relatorios);
    // An id of 0 means that the contract has no notice row at all, not merely one without dates.
    EXPECT_EQ(LeNotificacoes(con(), contrato).idNotificacao, 0);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(Notificacao, ARegistrationAtFivePmIsRepeatedNextMorningAndTheListFollowsThePlace) {
    // "Incluir Contrato" starts the notices with the server's date and time, without printing.
    lugar("CEMITÉRIO SUL");
    defineAgora(QDateTime(QDate(2024, 5, 6), QTime(17, 0)));
    TfrmImpNotificacaoExtrajudicial frm;
    frm.show();
    EXPECT_EQ(frm.cmbLocal->itemText(0), "-- TODOS OS LOCAIS --");
    dialogos->aoAbrirModal([this](QDialog& d) {
        // Casting to a reference throws if some other dialog opens, so the wrong window cannot go
        // unnoticed.
        auto& l = dynamic_cast<TfrmLocalizaContratoQuorvanel&>(d);
        l.cmbLocalizaPor->setCurrentIndex(0);
        l.EdtLocaliza->setText(QString::number(numero));
        l.btnLocaliza->click();
        return qrv::ui::mrOk;
    });
    frm.btnIncluirContrato->click();
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 17:00", "-", "-"}));
    ASSERT_EQ(frm.lsvContratos->topLevelItemCount(), 1);
    const QTreeWidgetItem* linha = frm.lsvContratos->topLevelItem(0);
    EXPECT_EQ(linha->text(0), QString::number(numero));
    EXPECT_EQ(linha->text(1), "Ana Souza");
    EXPECT_EQ(linha->text(2), "06/05/2024");
    // A stage without a date is shown as a single space, not as an empty text.
    EXPECT_EQ(linha->text(3), " ");
    EXPECT_EQ(linha->text(5), "CEMITÉRIO CENTRAL");

    // A second inclusion of the same contract changes nothing.
    dialogos->aoAbrirModal([this](QDialog& d) {
        auto& l = dynamic_cast<TfrmLocalizaContratoQuorvanel&>(d);
        l.EdtLocaliza->setText(QString::number(numero));
        l.btnLocaliza->click();
        return qrv::ui::mrOk;
    });
    frm.btnIncluirContrato->click();
    // The row count proves that the second inclusion did not add a new series of notices.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvNotificacaoExtrajudicial").toInt(), 1);

    // The next morning the first notice is printed again from the list, without a new date.
    defineAgora(QDateTime(QDate(2024, 5, 7), QTime(8, 0)));
    // Printing from the list works on the current row, so it has to be chosen first.
    frm.lsvContratos->setCurrentItem(frm.lsvContratos->topLevelItem(0));
    QString texto;
    leAoVisualizar(frm.frxReport, texto);
    frm.btnImprimir->click();
    EXPECT_TRUE(texto.contains(codigo(1)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 17:00", "-", "-"}));

    // Another place lists none of this place's contracts.
    frm.cmbLocal->setCurrentIndex(frm.cmbLocal->findText("CEMITÉRIO SUL"));
    // The list is read again on this click, after the place has been chosen.
    frm.btnListar->click();
    EXPECT_EQ(frm.lsvContratos->topLevelItemCount(), 0);
    frm.cmbLocal->setCurrentIndex(frm.cmbLocal->findText("CEMITÉRIO CENTRAL"));
    frm.btnListar->click();
    EXPECT_EQ(frm.lsvContratos->topLevelItemCount(), 1);
}

TEST_F(Notificacao, TheSignatureAndTheHolderDocumentReadRightWhateverIsOnRecord) {
    const int semOAB = insere("INSERT INTO qrvAdvogadoProcurador (nmAdvogadoProcurador) VALUES ('Dr. Paulo Reis') "
                              "RETURNING idAdvogadoProcurador", {});
    struct Caso {
        const char* nome;
        QVariant advogado;  // the contract's lawyer (Null: none)
        const char* cpf;    // the holder's CPF as stored
        QStringList presentes, ausentes;
    };
    // The lawyer is read before the loop, because each case overwrites this column.
    const QVariant helena = doContrato("idAdvogadoProcurador", contrato);
    const Caso casos[] = {
        {"lawyer with OAB", helena, "11144477735", {"Dra. Helena Prado", "OAB CE 12.345", "CPF nº 111.444.777-35"}, {}},
        {"no lawyer", QVariant(), "11144477735", {"CPF nº 111.444.777-35"}, {"OAB", "Helena"}},
        {"lawyer without OAB", semOAB, "11144477735", {"Dr. Paulo Reis"}, {"OAB"}},
        {"holder without CPF", helena, "", {"Dra. Helena Prado"}, {"CPF nº"}},
    };
    int dia = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        insere("UPDATE qrvContrato SET idAdvogadoProcurador = :a WHERE idContrato = :c RETURNING idContrato",
               {{"a", c.advogado}, {"c", contrato}});
        // An empty text in the table of cases is stored as null, which is how a holder without a
        // CPF is recorded here.
        insere("UPDATE tbgPessoaFisica SET cdCPF = :cpf WHERE idPessoa = :p RETURNING idPessoa",
               {{"cpf", *c.cpf ? QVariant(QString::fromLatin1(c.cpf)) : QVariant()}, {"p", titular}});
        // The four cases run from 6 to 9 May, all within ten days of the first print, so the stage
        // stays the same and only the case data changes the text.
        defineAgora(QDateTime(QDate(2024, 5, 6).addDays(dia++), QTime(15, 30)));
        TfrmImpNotificacaoExtrajudicial frm;
        QStringList textos;
        // The text is taken from the prepared report while its preview is open; returning 0 then
        // closes the preview and lets the print call finish.
        dialogos->aoAbrirModal([&frm, &textos](QDialog&) {
            textos = frm.frxReport.prepared().texts(0);
            return 0;
        });
        frm.ImprimeNotificacao(contrato);
        const QString texto = textos.join(' ');
        for (const QString& t : c.presentes) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // Looking for the bare label proves that the whole phrase is left out, not just its
        // number: without a lawyer's OAB the word itself must not appear.
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

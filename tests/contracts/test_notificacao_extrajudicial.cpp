// The extrajudicial notices: the three stages ten days apart, their codes and layouts, the date
// recorded only once the document exists, the list by place and "Incluir Contrato".
#include "TransferenciaDeTeste.h"
#include "contracts/NotificacaoExtrajudicial.h"
#include "contracts/ufrmImpNotificacaoExtrajudicial.h"
#include "contracts/ufrmLocalizaContratoQuorvanel.h"

#include <QTreeWidget>

using namespace qrv::contratos;

namespace {

class Notificacao : public TransferenciaDeTeste {
protected:
    void SetUp() override {
        TransferenciaDeTeste::SetUp();
        const int advogado = insere("INSERT INTO qrvAdvogadoProcurador (nmAdvogadoProcurador, dsOAB) "
                                    "VALUES ('Dra. Helena Prado', 'CE 12.345') RETURNING idAdvogadoProcurador", {});
        insere("UPDATE qrvContrato SET idAdvogadoProcurador = :a WHERE idContrato = :c RETURNING idContrato",
               {{"a", advogado}, {"c", contrato}});
    }
    // Prints the contract's notice on `dia` through a window that is never shown (as the contract
    // register does) and returns the printed text.
    QString imprime(const QDate& dia) {
        defineAgora(QDateTime(dia, QTime(15, 30)));
        TfrmImpNotificacaoExtrajudicial frm;
        QString texto;
        leAoVisualizar(frm.frxReport, texto);
        frm.ImprimeNotificacao(contrato);
        return texto;
    }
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

    EXPECT_TRUE(imprime(d.addDays(9)).contains(codigo(1)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "-", "-"}));
    EXPECT_TRUE(imprime(d.addDays(10)).contains(codigo(2)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "16/05/2024 00:00", "-"}));
    EXPECT_TRUE(imprime(d.addDays(19)).contains(codigo(2)));
    texto = imprime(d.addDays(20));
    EXPECT_TRUE(texto.contains(codigo(3)));
    EXPECT_TRUE(texto.contains("TERCEIRA E ÚLTIMA"));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 00:00", "16/05/2024 00:00", "26/05/2024 00:00"}));
    EXPECT_TRUE(imprime(d.addDays(60)).contains(codigo(3)));
    EXPECT_EQ(datas()[2], "26/05/2024 00:00");
}

TEST_F(Notificacao, NoDateIsRecordedWhenTheDocumentCannotBeProduced) {
    QTemporaryDir vazia;
    const QByteArray relatorios = qgetenv("QRV_RELATORIOS");
    qputenv("QRV_RELATORIOS", vazia.path().toUtf8());
    defineAgora(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TfrmImpNotificacaoExtrajudicial frm;
    EXPECT_THROW(frm.ImprimeNotificacao(contrato), std::exception);
    qputenv("QRV_RELATORIOS", relatorios);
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
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvNotificacaoExtrajudicial").toInt(), 1);

    // The next morning the first notice is printed again from the list, without a new date.
    defineAgora(QDateTime(QDate(2024, 5, 7), QTime(8, 0)));
    frm.lsvContratos->setCurrentItem(frm.lsvContratos->topLevelItem(0));
    QString texto;
    leAoVisualizar(frm.frxReport, texto);
    frm.btnImprimir->click();
    EXPECT_TRUE(texto.contains(codigo(1)));
    EXPECT_EQ(datas(), (QStringList{"06/05/2024 17:00", "-", "-"}));

    // Another place lists none of this place's contracts.
    frm.cmbLocal->setCurrentIndex(frm.cmbLocal->findText("CEMITÉRIO SUL"));
    frm.btnListar->click();
    EXPECT_EQ(frm.lsvContratos->topLevelItemCount(), 0);
    frm.cmbLocal->setCurrentIndex(frm.cmbLocal->findText("CEMITÉRIO CENTRAL"));
    frm.btnListar->click();
    EXPECT_EQ(frm.lsvContratos->topLevelItemCount(), 1);
}

TEST_F(Notificacao, WithoutALawyerTheNoticePrintsWithEmptyLawyerFields) {
    insere("UPDATE qrvContrato SET idAdvogadoProcurador = NULL WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    const QString texto = imprime(QDate(2024, 5, 6));
    EXPECT_TRUE(texto.contains(codigo(1)));
    EXPECT_FALSE(texto.contains("Helena"));
}

// The event's death certificate in the object-storage double: chosen, stored with the save, downloaded
// and removed; a storage failure leaves nothing half-done.
#include "EventosDeTeste.h"
#include "RespostasDeEvento.h"
#include "app/Local.h"
#include "net/Dubles.h"

#include <QFile>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

class CertidaoDoEvento : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        bucket = QStringLiteral("certidoes-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        dubles::configuraArmazenamento(bucket);
        ASSERT_TRUE(local->AWS_S3_CriaBucket(bucket));
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9, 42)));
    }
    void TearDown() override {
        dubles::limpaArmazenamento();
        EventosDeTeste::TearDown();
    }
    QString arquivo(const QString& nome, const QByteArray& conteudo) { return teste::arquivoDeTeste(pasta.path(), nome, conteudo); }
    void respondeArquivo(const QString& caminho) { teste::respondeArquivo(*dialogos, caminho); }
    // The burial's fields of a new event, typed in.
    void preencheSepultamento(TfrmCadEvento& j) {
    escolheTipo(j, "Inumação");
    edt(j, "edtDataEvento")->setText("02/03/2026");
    edt(j, "edtHora")->setText("10:30");
    escolheContrato(j, 1234);
    escolheGaveta(j, "G1");
    edt(j, "edtNomeFalecido")->setText("Ana Souza");
    edt(j, "edtFalecimento")->setText("01/03/2026");
    }
    QStringList objetos() { return local->AWS_S3_ListarArquivosDoBucket(bucket, "quorvanel-certidoes/"); }
    QString bucket;
    QTemporaryDir pasta;
};

TEST_F(CertidaoDoEvento, AnexadaNaGravacaoBaixadaERemovida) {
    const QString certidao = arquivo("Certidão Óbito.pdf", "%PDF-1.4 certidão");
    auto j = abre();
    j->tbtInclui->click();
    respondeArquivo(certidao);
    ctl<QToolButton>(*j, "btnArquivo")->click();
    EXPECT_EQ(edt(*j, "edtArquivo")->text(), "Certidao Obito.pdf");
    EXPECT_TRUE(edt(*j, "edtArquivo")->isReadOnly());
    // Nothing is stored before the save.
    EXPECT_TRUE(objetos().isEmpty());
    preencheSepultamento(*j);
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const QString nome = valor("SELECT nmArquivo FROM qrvArquivoEvento").toString();
    // The server time to the millisecond as fifteen digits, then the cleaned file name.
    EXPECT_TRUE(QRegularExpression("^260302140509\\d{3}-.*Certidao_Obito\\.pdf$").match(nome).hasMatch()) << nome.toStdString();
    EXPECT_EQ(objetos(), QStringList{"quorvanel-certidoes/" + nome});
    // The edit keeps the chosen name until the event is loaded again, as when it is altered.
    EXPECT_EQ(edt(*j, "edtArquivo")->text(), "Certidao Obito.pdf");
    j->tbtAltera->click();
    EXPECT_EQ(edt(*j, "edtArquivo")->text(), nome);

    // Downloading proposes the stored name and writes the file.
    QString proposto;
    const QString destino = pasta.filePath("baixada.pdf");
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        proposto = f.selectedFiles().value(0);
        f.selectFile(destino);
        return static_cast<int>(QDialog::Accepted);
    });
    ctl<QToolButton>(*j, "btnBaixarArquivo")->click();
    EXPECT_TRUE(proposto.endsWith(nome)) << proposto.toStdString();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Download Concluído!");
    QFile baixada(destino);
    ASSERT_TRUE(baixada.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixada.readAll(), QByteArray("%PDF-1.4 certidão"));

    // Removing asks, "Não" the default and keeping it; "Sim" removes the object and the row.
    dialogos->responde(qrv::ui::Resposta::Nao);
    ctl<QToolButton>(*j, "btnRemoverArquivo")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Tem certeza que deseja remover o anexo?");
    EXPECT_EQ(conta("qrvArquivoEvento"), 1);
    dialogos->responde(qrv::ui::Resposta::Sim);
    ctl<QToolButton>(*j, "btnRemoverArquivo")->click();
    EXPECT_EQ(conta("qrvArquivoEvento"), 0);
    EXPECT_TRUE(objetos().isEmpty());
    EXPECT_TRUE(edt(*j, "edtArquivo")->text().isEmpty());
}

// An event has one certificate: a new one attached while altering replaces the old row, and the old
// object leaves the storage once the save has committed; a save that fails keeps the old one whole.
TEST_F(CertidaoDoEvento, UmaNovaCertidaoSubstituiAAnterior) {
    auto j = abre();
    j->tbtInclui->click();
    respondeArquivo(arquivo("primeira.pdf", "%PDF-1.4 um"));
    ctl<QToolButton>(*j, "btnArquivo")->click();
    preencheSepultamento(*j);
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const QString primeira = valor("SELECT nmArquivo FROM qrvArquivoEvento").toString();

    // A save refused by its checks writes no certificate and keeps the first.
    j->tbtAltera->click();
    respondeArquivo(arquivo("recusada.pdf", "%PDF-1.4 dois"));
    ctl<QToolButton>(*j, "btnArquivo")->click();
    edt(*j, "edtHora")->setText("1");
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_FALSE(dialogos->mensagens().empty());
    EXPECT_EQ(valor("SELECT nmArquivo FROM qrvArquivoEvento").toString(), primeira);
    EXPECT_EQ(objetos(), QStringList{"quorvanel-certidoes/" + primeira});

    edt(*j, "edtHora")->setText("10:30");
    defineAgora(QDateTime(QDate(2026, 3, 2), QTime(15, 0, 0, 7)));
    respondeArquivo(arquivo("segunda.pdf", "%PDF-1.4 tres"));
    ctl<QToolButton>(*j, "btnArquivo")->click();
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvArquivoEvento"), 1);
    const QString segunda = valor("SELECT nmArquivo FROM qrvArquivoEvento").toString();
    EXPECT_TRUE(segunda.endsWith("segunda.pdf")) << segunda.toStdString();
    EXPECT_EQ(objetos(), QStringList{"quorvanel-certidoes/" + segunda});
}

TEST_F(CertidaoDoEvento, FalhaDoArmazenamentoNaoDeixaNadaPelaMetade) {
    const QString certidao = arquivo("certidao.pdf", "%PDF-1.4");
    // The storage refuses the account: the event is saved, without certificate, and says so.
    qputenv("QRV_S3_CHAVE_DE_ACESSO", "");
    auto j = abre();
    j->tbtInclui->click();
    respondeArquivo(certidao);
    ctl<QToolButton>(*j, "btnArquivo")->click();
    // Removing while inserting drops the choice and touches nothing stored.
    ctl<QToolButton>(*j, "btnRemoverArquivo")->click();
    EXPECT_TRUE(edt(*j, "edtArquivo")->text().isEmpty());
    respondeArquivo(certidao);
    ctl<QToolButton>(*j, "btnArquivo")->click();
    preencheSepultamento(*j);
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Falha ao anexar arquivos!");
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(conta("qrvArquivoEvento"), 0);
    dubles::configuraArmazenamento(bucket);
    EXPECT_TRUE(objetos().isEmpty());

    // A row that cannot be written takes the uploaded object back out.
    con().execRaw("ALTER TABLE qrvArquivoEvento RENAME TO qrvArquivoEventoFora");
    j->tbtAltera->click();
    respondeArquivo(certidao);
    ctl<QToolButton>(*j, "btnArquivo")->click();
    dialogos->limpa();
    j->tbtGrava->click();
    con().execRaw("ALTER TABLE qrvArquivoEventoFora RENAME TO qrvArquivoEvento");
    ASSERT_FALSE(dialogos->mensagens().empty());
    EXPECT_EQ(dialogos->mensagens().front().texto, "Falha ao anexar arquivos!");
    EXPECT_TRUE(objetos().isEmpty());
    EXPECT_EQ(conta("qrvArquivoEvento"), 0);
}

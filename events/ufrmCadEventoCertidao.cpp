// The event register's death certificate: "Anexar" chooses the file (stored with the event's save),
// "Baixar" downloads the stored one and "Remover" takes it out of the storage and the event.
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEvento.h"

#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "events/CertidaoDoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

using namespace qrv::eventos;

// Keeps an event's death certificate in two stages. Choosing a file only records its path in
// m_certidaoEscolhida and shows its name; the attaching waits for GravaCertidaoEscolhida, which
// the save calls once ChaveID holds the key of the saved event. Download and removal work on the
// certificate already stored for the event in ChaveID. A FalhaDaCertidao ends here as a message,
// while other exceptions pass on to the click's guard or to the running save.
void TfrmCadEvento::LigaCertidao() {
    connect(ui->btnArquivo, &QToolButton::clicked, this, qrv::guarded([this] { AnexarClick(); }));
    connect(ui->btnBaixarArquivo, &QToolButton::clicked, this, qrv::guarded([this] { BaixarClick(); }));
    connect(ui->btnRemoverArquivo, &QToolButton::clicked, this, qrv::guarded([this] { RemoverCertidaoClick(); }));
}

void TfrmCadEvento::AnexarClick() {
    QFileDialog dialogo(this, QStringLiteral("Selecione o Arquivo da Certidão de Óbito"), QString(), QStringLiteral("Todos os arquivos (*)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    m_certidaoEscolhida = dialogo.selectedFiles().first();
    // The box gets only the file's name, without folder and passed through RemoveAcento; the path
    // needed to read the file stays in m_certidaoEscolhida.
    ui->edtArquivo->setText(RemoveAcento(QFileInfo(m_certidaoEscolhida).fileName()));
}

void TfrmCadEvento::GravaCertidaoEscolhida() {
    // A name in the box with no chosen path is not a new file, so altering an event without
    // "Anexar" attaches nothing.
    if (m_certidaoEscolhida.isEmpty() || ui->edtArquivo->text().trimmed().isEmpty()) return;
    const QString arquivo = m_certidaoEscolhida;
    // The choice is used up here whether or not the attaching works, so a later save cannot pick
    // up the same file.
    m_certidaoEscolhida.clear();
    try {
        // The name of a replaced certificate comes back in m_certidaoSubstituida; tbtGravaClick
        // removes that object, and only after the commit.
        AnexaCertidao(DM->ADOConnection1, static_cast<int>(ChaveID), arquivo, &m_certidaoSubstituida);
    } catch (const FalhaDaCertidao&) {
        MSG_OK(QStringLiteral("Falha ao anexar arquivos!"), true);
    }
}

void TfrmCadEvento::BaixarClick() {
    if (!ListaComLinhas() || Op == TOperacao::i) return;
    const auto nome = CertidaoDoEvento(DM->ADOConnection1, static_cast<int>(ChaveID));
    if (!nome) {
        MSG_OK(QStringLiteral("O evento não tem certidão anexada!"), true);
        return;
    }
    QFileDialog dialogo(this, QStringLiteral("Salvar arquivo"), *nome);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.selectFile(*nome);
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    try {
        BaixaCertidao(DM->ADOConnection1, static_cast<int>(ChaveID), dialogo.selectedFiles().first());
    } catch (const FalhaDaCertidao& e) {
        MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
        return;
    }
    MSG_OK(QStringLiteral("Download Concluído!"));
}

void TfrmCadEvento::RemoverCertidaoClick() {
    if (ui->edtArquivo->text().trimmed().isEmpty()) return;
    if (Op == TOperacao::i) {
        // Nothing is stored for a new event yet: the choice is dropped.
        m_certidaoEscolhida.clear();
        ui->edtArquivo->clear();
        return;
    }
    if (!ListaComLinhas()) return;
    if (MSG_SIM_NAO(QStringLiteral("Tem certeza que deseja remover o anexo?"), true) != qrv::ui::mrYes) return;
    try {
        ExcluiCertidao(DM->ADOConnection1, static_cast<int>(ChaveID));
    } catch (const FalhaDaCertidao& e) {
        MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
        return;
    }
    // Reached only when the removal succeeded: after a failure the box still shows the attached
    // name.
    m_certidaoEscolhida.clear();
    ui->edtArquivo->clear();
}

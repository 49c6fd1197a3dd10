// TfrmCadContrato: the transfer of the concession ("Em Vida", "Pós Morte"), its term and the
// extrajudicial notice of the loaded contract, and the test every contract command makes first: is a
// contract loaded (without one the command says why and does nothing).
#include "contracts/ufrmCadContrato.h"

#include "app/Mensagens.h"
#include "contracts/ufrmImpNotificacaoExtrajudicial.h"
#include "contracts/ufrmListaConcessaoImpressao.h"
#include "contracts/ufrmTransferenciaConcessao.h"
#include "platform/ui/Dialogos.h"

bool TfrmCadContrato::ContratoCarregado() const {
    return Op != TOperacao::i && QRY.isOpen() && !QRY.isEmpty() && !QRY.eof();
}

bool TfrmCadContrato::ExigeContrato() {
    if (ContratoCarregado()) return true;
    MSG_OK(Op == TOperacao::i ? QStringLiteral("Grave o contrato antes de usar este comando.")
                              : QStringLiteral("Nenhum contrato carregado. Localize o contrato na aba Lista antes "
                                               "de usar este comando."));
    return false;
}

void TfrmCadContrato::TransferenciaDeConcessao(bool emVida) {
    if (!ExigeContrato()) return;
    TfrmTransferenciaConcessao janela;
    janela.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    janela.idContratoPlano = QRY.asInteger(QStringLiteral("idContratoPlano"));
    janela.idPessoaAnterior = QRY.asInteger(QStringLiteral("idPessoa"));
    janela.idLogradouroAnterior = QRY.asInteger(QStringLiteral("idLogradouro"));
    janela.nnEnderecoAnterior = QRY.asString(QStringLiteral("nnEndereco")).trimmed();
    janela.Contrato = QRY.asString(QStringLiteral("cdContrato")).trimmed();
    janela.ContratoPlano = QRY.asString(QStringLiteral("ContratoPlano")).trimmed();
    janela.flEmVida = emVida;
    // OK only after the transfer was committed.
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;

    btnLocalizaClick();
    SetFields();
    if (MSG_SIM_NAO(QStringLiteral("Deseja Imprimir o Anexo da Transferência Concessão?")) != qrv::ui::mrYes)
        return;
    TfrmListaConcessaoImpressao termo;
    termo.idContrato = ChaveID;
    termo.idTransferencia = janela.idT;
    qrv::ui::dialogos().executaModal(termo);
}

void TfrmCadContrato::TermoDeTransferenciaClick() {
    if (!ExigeContrato()) return;
    TfrmListaConcessaoImpressao termo;
    termo.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    qrv::ui::dialogos().executaModal(termo);
}

void TfrmCadContrato::NotificaoExtrajudicial1Click() {
    if (!ExigeContrato()) return;
    TfrmImpNotificacaoExtrajudicial notificacao;
    notificacao.ImprimeNotificacao(QRY.asInteger(QStringLiteral("idContrato")));
}

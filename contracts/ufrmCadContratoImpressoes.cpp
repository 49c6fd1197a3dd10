// TfrmCadContrato: the documents printed for the loaded contract ("Imprimir": the contract, the power
// of attorney, the regulation, the concession declaration, the payment receipt), the burial
// declaration from the deceased history, and the invoice history ("Histórico" -> "Fatura"). Each
// does nothing without a loaded contract. The rows come from contracts/DocumentosDoContrato.h.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/DocumentosDoContrato.h"
#include "contracts/ufrmImpContrato.h"
#include "contracts/ufrmImpProcuracao.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace qrv::janelas;

namespace k = qrv::contratos;

namespace {

// Each handler takes the keys it needs from QRY's current row or from a list row, and for most
// documents a builder in k turns them into a dataset. MostraDocumento is the common end of that
// path: it loads the layout into the shared frxDocumento, attaches the dataset and opens the
// preview. The contract and the power of attorney go through their own windows instead. The
// receipt works on ticked invoice rows and the invoice history on the selected row, and both find
// the two invoice lists by these object names.
const QString kListaJazigo = QStringLiteral("lsvFaturasJazigo");
const QString kListaManutencao = QStringLiteral("lsvFaturasManutencao");

// Accepts a null list, so callers can pass a findChild result straight in; null comes back for a
// missing list and for one with no selected row.
QTreeWidgetItem* selecionada(const QTreeWidget* l) {
    if (!l) return nullptr;
    const auto itens = l->selectedItems();
    return itens.isEmpty() ? nullptr : itens.first();
}

// The column titled "Pagamento" (the payment date, blank while unpaid), -1 without one.
int colunaDoPagamento(const QTreeWidget& l) {
    // The position is looked up by header text on each call, so columns may be moved freely, but
    // renaming the header makes the receipt refuse every ticked invoice.
    for (int i = 0; i < l.columnCount(); ++i)
        if (l.headerItem()->text(i) == QLatin1String("Pagamento")) return i;
    return -1;
}

// The invoice key sits in column 0 under Qt::UserRole; a row without that data gives 0.
qint64 chaveDaFatura(const QTreeWidgetItem& item) { return item.data(0, Qt::UserRole).toLongLong(); }

}  // namespace

// The name passed in nome has to be the one the layout uses for its dataset, and arquivo and nome
// therefore change together.
void TfrmCadContrato::MostraDocumento(const QString& arquivo, const QString& nome,
                                      const std::shared_ptr<qrv::report::DataSet>& dados) {
    // The layout is loaded before the dataset is attached, because frxDocumento is reused by one
    // document after another and must hold the new layout when it receives its data.
    objLocal->CarregaRelatorio(arquivo, frxDocumento);
    frxDocumento.setDataSet(nome, dados);
    qrv::report::showPreview(frxDocumento, this);
}

// The window gets its keys and labels from QRY's current row before CarregaValores runs and before
// it is shown.
void TfrmCadContrato::impContratoClick() {
    if (!ExigeContrato()) return;
    TfrmImpContrato janela;
    janela.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    janela.idPlanoM = QRY.asInteger(QStringLiteral("idPlanoManutencao"));
    janela.idFilial = QRY.asInteger(QStringLiteral("idFilial"));
    const QString tipoNaTela = ui->edtTipoJazigo->text().trimmed();
    // The plot type on screen wins over the loaded row, so a value changed on the form is the one
    // handed over; only a blank field falls back to QRY.
    janela.TipoJazigo = tipoNaTela.isEmpty() ? QRY.asString(QStringLiteral("TipoJazigo")).trimmed() : tipoNaTela;
    janela.lblContrato->setText(QStringLiteral("Contrato : ") + QRY.asString(QStringLiteral("cdContrato")).trimmed());
    janela.lblTitular->setText(QStringLiteral("Títular : ") + QRY.asString(QStringLiteral("nmPessoa")).trimmed());
    janela.CarregaValores();
    qrv::ui::dialogos().executaModal(janela);
}

void TfrmCadContrato::mniProcuraoClick() {
    if (!ExigeContrato()) return;
    TfrmImpProcuracao procuracao;
    procuracao.idContrato = QString::number(QRY.asInteger(QStringLiteral("idContrato")));
    procuracao.Visualizar();
}

// The branch decides both the layout file and the text, so the same filial goes to the two calls.
void TfrmCadContrato::Regulamento1Click() {
    if (!ExigeContrato()) return;
    const int filial = QRY.asInteger(QStringLiteral("idFilial"));
    MostraDocumento(k::ArquivoDoRegulamento(filial), QStringLiteral("Regulamento"),
                    k::MontaRegulamento(DM->ADOConnection1, filial));
}

void TfrmCadContrato::DeclaraodeConcessodeJazigo1Click() {
    if (!ExigeContrato()) return;
    MostraDocumento(QStringLiteral("DeclaracaoConcessao.fr3"), QStringLiteral("Relatorio"),
                    k::MontaDeclaracao(DM->ADOConnection1, QRY.asInteger(QStringLiteral("idContrato")),
                                       DataServidor().date()));
}

// Works from the selected event of the history and not from QRY: the event type is read from
// column 1, while the key given to the declaration comes from chave.
void TfrmCadContrato::lvHistoricoFalecidoDblClick() {
    QTreeWidgetItem* evento = selecionada(lvHistoricoFalecido);
    if (!evento) {
        MSG_OK(QStringLiteral("Não Foi Selcionado Nenhum Evento"));
        return;
    }
    if (evento->data(1, qrv::ui::kPapelDaChave).toInt() != k::kTipoEventoInumacao) {
        MSG_OK(QStringLiteral("Somente Inumação pode Ser Impresso a Declaração"));
        return;
    }
    MostraDocumento(QStringLiteral("DeclaracaoSepultamento.fr3"), QStringLiteral("Relatorio"),
                    k::MontaDeclaracaoSepultamento(DM->ADOConnection1, qrv::ui::chave(*evento), DataServidor().date()));
}

// The current page decides which list is read and, further down, which origin the receipt has. All
// ticked invoices must be paid; the first unpaid one ends the method before anything is printed.
void TfrmCadContrato::RecibodePagamento1Click() {
    if (!ExigeContrato()) return;
    // A tab control with no current page gives an empty name, which fails the test below and leads
    // to the same message as a wrong page.
    const QString pagina = pgcDados->currentWidget() ? pgcDados->currentWidget()->objectName() : QString();
    if (pagina != QLatin1String("tbsFaturaJazigo") && pagina != QLatin1String("tbsFaturasManutencao")) {
        MSG_OK(QStringLiteral("Para imprimir recibo é necessário ir até a aba de faturas de Jazigo ou de "
                              "Manutenção e selecionar as faturas."),
               true);
        return;
    }
    const bool manutencao = pagina == QLatin1String("tbsFaturasManutencao");
    auto* lista = findChild<QTreeWidget*>(manutencao ? kListaManutencao : kListaJazigo);
    QList<qint64> faturas;
    if (lista) {
        const int pagamento = colunaDoPagamento(*lista);
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked) continue;
            // Without a payment column no invoice can be shown to be paid, so it counts as unpaid.
            // With three invoices ticked and the second one unpaid, the loop stops there and the
            // key already collected is discarded.
            if (pagamento < 0 || item->text(pagamento).trimmed().isEmpty()) {
                MSG_OK(QStringLiteral("Só é permitido emitir recibo para faturas pagas!"));
                lista->setFocus();
                return;
            }
            faturas << chaveDaFatura(*item);
        }
    }
    // Reached with an empty list both when nothing is ticked and when the list widget was not
    // found, hence the null test before setFocus.
    if (faturas.isEmpty()) {
        MSG_OK(QStringLiteral("Selecione as faturas para impressão do recibo!"));
        if (lista) lista->setFocus();
        return;
    }
    const auto origem = manutencao ? k::OrigemDoRecibo::Manutencao : k::OrigemDoRecibo::VendaDeJazigo;
    // The layout depends on how many invoices were ticked, while the dataset name stays the same
    // for each of them.
    MostraDocumento(k::ArquivoDoRecibo(faturas.size()), QStringLiteral("ReciboPagamentoUnico"),
                    k::MontaRecibo(DM->ADOConnection1, origem, faturas, DataServidor().date()));
    // Clears the highlighted rows of both lists, so Fatura1Click asks for an invoice again until
    // the user selects one.
    for (const QString& nome : {kListaJazigo, kListaManutencao})
        if (auto* l = findChild<QTreeWidget*>(nome)) l->clearSelection();
}

void TfrmCadContrato::Fatura1Click() {
    if (!ExigeContrato()) return;
    auto* jazigo = findChild<QTreeWidget*>(kListaJazigo);
    auto* manutencao = findChild<QTreeWidget*>(kListaManutencao);
    if (!selecionada(jazigo) && !selecionada(manutencao)) {
        MSG_OK(QStringLiteral("Selecione a Fatura que Deseja Visualizar o Histórico!"));
        for (QTreeWidget* l : {jazigo, manutencao})
            if (l) l->clearSelection();
        return;
    }
    // The list the user is working in (the one that has, or last had, the focus) decides.
    QTreeWidget* lista = focusWidget() == jazigo ? jazigo : focusWidget() == manutencao ? manutencao : nullptr;
    // With the focus in neither list, lista is null and so is fatura, and the method ends below
    // without opening a window.
    QTreeWidgetItem* fatura = selecionada(lista);
    const TClasseJanela* classe = RegistroDeJanelas::procura(QStringLiteral("TfrmHistoricoFaturaAdm"));
    if (!fatura || !classe) return;
    std::unique_ptr<TfrmSimples> historico(classe->cria());
    // The window is created by class name and known here only as TfrmSimples, so the key travels
    // as a dynamic property, in text form, and must be set before the window runs.
    historico->setProperty("idFaturas", QString::number(chaveDaFatura(*fatura)));
    if (auto* codigo = historico->findChild<QLabel*>(QStringLiteral("lblCodigo")))
        codigo->setText((lista == jazigo ? QStringLiteral("Venda de Jazigo no Contrato: ")
                                         : QStringLiteral("Manutenção de Jazigo no Contrato: ")) +
                        QRY.asString(QStringLiteral("cdContrato")).trimmed());
    qrv::ui::dialogos().executaModal(*historico);
}

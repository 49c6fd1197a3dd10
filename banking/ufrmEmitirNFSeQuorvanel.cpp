/*
 * Issues service invoices for maintenance instalments of the ticked branches. Showing the window
 * loads the branches, btnVisualizarClick checks branches, days and competence, and MontaQry then
 * fills lsvParcelas from m_parcelas. btnEmitirNotaClick sends the ticked rows one at a time and
 * shows progress in icons, counters and a bar. The emit button ties the steps together: it starts
 * disabled, MontaQry enables it at its end, and a run of emissions leaves it disabled, so the list
 * has to be built again before the next run.
 */
#include "banking/ufrmEmitirNFSeQuorvanel.h"

#include "ui_ufrmEmitirNFSeQuorvanel.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

QRV_REGISTRA_JANELA(TfrmEmitirNFSe)

namespace {

// The mark is stored on the rows of lsvParcelas and the other two roles on those of lsvFiliais, in
// column 0. Roles used on the same item must differ, or one value would overwrite another.
constexpr int kPapelDaMarcaNFSe = Qt::UserRole + 2;
constexpr int kPapelDaEmpresaNFSe = Qt::UserRole + 3;
constexpr int kPapelDaEmissoraNFSe = Qt::UserRole + 4;

void colocaPainelNFSe(QWidget* pagina, QWidget* painel) {
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(painel);
}

void marcaTodasNFSe(QTreeWidget* lista, bool marcar) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

namespace {
// A message box without an icon, under the application's title.
void caixaSimplesDaNFSe(const QString& texto) {
    qrv::ui::dialogos().mensagem(TituloDaAplicacao(), texto, qrv::ui::Icone::Nenhum, qrv::ui::Botoes::Ok);
}
}  // namespace

TfrmEmitirNFSe::TfrmEmitirNFSe(QWidget* parent) : TfrmImpPAI(parent), ui(std::make_unique<Ui::TfrmEmitirNFSe>()) {
    // A throwaway parent for setupUi. The two calls below move its panels into this window, so
    // they outlive it, and the window title has to be copied over before it goes.
    QWidget formulario;
    ui->setupUi(&formulario);
    colocaPainelNFSe(pnlFiltros, ui->pnlFiltrosNFSe);
    colocaPainelNFSe(pnlDados, ui->pnlDadosNFSe);
    setWindowTitle(formulario.windowTitle());
    lblTitulo->setText(QStringLiteral("Emitir NFSe de Parcelas de Manutenção"));
    lsvFiliais = ui->lsvFiliais;
    chkMarcarFiliais = ui->chkMarcarFiliais;
    edtCompetencia = ui->edtCompetencia;
    edtDiaDe = ui->edtDiaDe;
    edtDiaAte = ui->edtDiaAte;
    chkEnviarEmail = ui->chkEnviarEmail;
    lsvParcelas = ui->lsvParcelas;
    chkMarcarParcelas = ui->chkMarcarParcelas;
    lblQuantidade = ui->lblQuantidade;
    lblValorTotal = ui->lblValorTotal;
    lblEnviadas = ui->lblEnviadas;
    lblErros = ui->lblErros;
    pbProgresso = ui->pbProgresso;
    btnEmitirNota = ui->btnEmitirNota;
    // The mask allows up to two digits but requires neither, so a blank day is possible and
    // btnVisualizarClick has to test for it.
    for (QLineEdit* dia : {edtDiaDe, edtDiaAte}) dia->setInputMask(QStringLiteral("00;"));
    lsvParcelas->headerItem()->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    lsvFiliais->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lsvParcelas->setColumnWidth(0, 90);
    lsvParcelas->setColumnWidth(1, 220);
    lsvParcelas->setColumnWidth(2, 120);
    lsvParcelas->setColumnWidth(3, 140);
    lsvParcelas->setColumnWidth(4, 150);
    lsvParcelas->setColumnWidth(5, 80);
    lsvParcelas->setColumnWidth(6, 100);
    connect(chkMarcarFiliais, &QCheckBox::toggled, this, qrv::guarded([this](bool m) { marcaTodasNFSe(lsvFiliais, m); }));
    connect(chkMarcarParcelas, &QCheckBox::toggled, this, qrv::guarded([this](bool m) { marcaTodasNFSe(lsvParcelas, m); }));
    connect(btnEmitirNota, &QPushButton::clicked, this, qrv::guarded([this] { btnEmitirNotaClick(); }));
    connect(lsvParcelas, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this](QTreeWidgetItem* item) {
                if (!item) return;
                const auto& p = Parcela(lsvParcelas->indexOfTopLevelItem(item));
                caixaSimplesDaNFSe(p.cdContrato + QStringLiteral(" - ") + p.nmTitular);
            }));
    pbProgresso->setVisible(false);
    btnEmitirNota->setEnabled(false);
    resize(980, 640);
}

TfrmEmitirNFSe::~TfrmEmitirNFSe() = default;

void TfrmEmitirNFSe::FormShow() {
    TfrmImpPAI::FormShow();
    MontaFiliais();
    lsvFiliais->setFocus();
    edtCompetencia->setText(DataServidor().toString(QStringLiteral("MM/yyyy")));
    pbProgresso->setVisible(false);
}

void TfrmEmitirNFSe::MontaFiliais() {
    lsvFiliais->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // The issuer comes through a LEFT JOIN, so a branch without one still appears and
    // btnVisualizarClick can name it in its message. The company is an inner join and leaves out a
    // branch that has none.
    q.setSql(QStringLiteral(
        "SELECT F.idFilial, F.nmFilial, F.cdCNPJ, E.nmRazaoSocial, FE.idFilial AS idEmissora, FE.nmFilial AS nmEmissora, "
        "FE.cdCNPJ AS cdCNPJEmissora, FE.idEmpresaENotas FROM tbgFilial F "
        "LEFT JOIN tbgFilial FE ON FE.idFilial = F.idFilialNFSe "
        "INNER JOIN tbgEmpresa E ON E.idEmpresa = F.idEmpresa "
        "WHERE F.flDesativada = 0 AND F.idRamoDeAtividade = 2 ORDER BY F.nmFilial"));
    q.open();
    for (; !q.eof(); q.next()) {
        // Without this test a branch that has no issuer would still get the fixed spacing and
        // parentheses as its text.
        const QString emissora = q.isNull(QStringLiteral("idEmissora"))
                                     ? QString()
                                     : q.asString(QStringLiteral("nmEmissora")) + QStringLiteral("       (") +
                                           q.asString(QStringLiteral("cdCNPJEmissora")) + QStringLiteral(")");
        auto* item = new QTreeWidgetItem(lsvFiliais, {q.asString(QStringLiteral("nmFilial")), q.asString(QStringLiteral("cdCNPJ")),
                                                      emissora, q.asString(QStringLiteral("nmRazaoSocial"))});
        item->setCheckState(0, Qt::Unchecked);
        // The ids for later steps ride on the item unseen: idFilial is what MontaQry passes on to
        // fetch the instalments, while issuer and eNotas company serve the checks in
        // btnVisualizarClick.
        item->setData(0, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idFilial")));
        item->setData(0, kPapelDaEmissoraNFSe, q.asInteger(QStringLiteral("idEmissora")));
        item->setData(0, kPapelDaEmpresaNFSe, q.asString(QStringLiteral("idEmpresaENotas")).trimmed());
    }
}

void TfrmEmitirNFSe::btnVisualizarClick() {
    const QList<QTreeWidgetItem*> filiais = qrv::ui::marcados(*lsvFiliais);
    if (filiais.isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos 1 filial na lista."), true);
        return;
    }
    // The first ticked branch that fails stops the whole request before the list on screen is
    // touched. An issuer id of 0 or less counts as none, and the issuer needs an eNotas company id
    // as well.
    for (const QTreeWidgetItem* f : filiais) {
        if (f->data(0, kPapelDaEmissoraNFSe).toInt() <= 0) {
            MSG_OK(QStringLiteral("A filial \"") + f->text(0) +
                   QStringLiteral("\" não está ligada a uma filial para emissão de NFSe."));
            return;
        }
        if (f->data(0, kPapelDaEmpresaNFSe).toString().isEmpty()) {
            MSG_OK(QStringLiteral("A filial emissora de NFSe não possui o ID do Enotas. Contacte o DASKOR."), true);
            return;
        }
    }
    for (QLineEdit* dia : {edtDiaDe, edtDiaAte}) {
        bool ok = false;
        const int d = dia->text().trimmed().toInt(&ok);
        // Blank text fails the conversion and sets ok to false; 0 and 32 convert but fall outside
        // 1 to 31.
        if (!ok || d < 1 || d > 31) {
            MSG_OK(QStringLiteral("O dia de Adesão digitado não é válido."), true);
            dia->setFocus();
            return;
        }
    }
    if (!ValidaData(QStringLiteral("01/") + edtCompetencia->text(), true)) {
        MSG_OK(QStringLiteral("A competência não é válida."), true);
        edtCompetencia->setFocus();
        return;
    }
    const QString legenda = btnVisualizar->text();
    btnVisualizar->setText(QStringLiteral("Aguarde..."));
    btnVisualizar->setEnabled(false);
    const auto restaura = qScopeGuard([&] {
        btnVisualizar->setText(legenda);
        btnVisualizar->setEnabled(true);
    });
    MontaQry();
    TfrmImpPAI::btnVisualizarClick();
}

void TfrmEmitirNFSe::MontaQry() {
    // Stays disabled until the last line, so a query that throws leaves an empty list and no way
    // to emit from it.
    btnEmitirNota->setEnabled(false);
    lsvParcelas->clear();
    m_parcelas.clear();
    chkMarcarParcelas->setChecked(false);
    QList<int> filiais;
    for (const QTreeWidgetItem* f : qrv::ui::marcados(*lsvFiliais)) filiais << f->data(0, qrv::ui::kPapelDaChave).toInt();
    // The rows below are added in the order of this vector, one for each element, which is what
    // lets a row's position stand for its instalment.
    m_parcelas = qrv::boleto::ListaParcelasNFSe(DM->ADOConnection1, edtCompetencia->text(), filiais,
                                              edtDiaDe->text().toInt(), edtDiaAte->text().toInt());
    qrv::Money total;
    // Adds up the listed instalments, ticked or not: rows of 50.00 and 30.50 give a total of
    // 80.50.
    for (const auto& p : m_parcelas) {
        auto* item = new QTreeWidgetItem(lsvParcelas, {p.cdContrato, p.nmTitular, p.cdCPF, p.nmFilial, p.nmPlanoManutencao,
                                                       p.cdReferencia, p.vlNota.toPtBr()});
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kPapelDaMarcaNFSe, -1);
        total += p.vlNota;
    }
    lblQuantidade->setText(QStringLiteral("Quantidade: %1").arg(m_parcelas.size()));
    lblValorTotal->setText(QStringLiteral("Valor total: ") + total.toPtBr());
    lblEnviadas->setText(QStringLiteral("Enviadas com sucesso: 0"));
    lblErros->setText(QStringLiteral("Erro ao enviar: 0"));
    btnEmitirNota->setEnabled(true);
}

int TfrmEmitirNFSe::Marca(const QTreeWidgetItem* item) { return item->data(0, kPapelDaMarcaNFSe).toInt(); }

void TfrmEmitirNFSe::MarcaLinha(QTreeWidgetItem* item, int marca) {
    // Here 0 is in progress, 1 is sent and 2 is failed, with -1 for no icon. The consultation
    // window uses another scale, in which 2 means done, so marks must not be carried from one to
    // the other.
    static const QStyle::StandardPixmap figuras[] = {QStyle::SP_ArrowRight, QStyle::SP_DialogApplyButton,
                                                     QStyle::SP_MessageBoxCritical};
    item->setData(0, kPapelDaMarcaNFSe, marca);
    item->setIcon(0, marca >= 0 ? style()->standardIcon(figuras[marca]) : QIcon());
    lsvParcelas->repaint();
}

void TfrmEmitirNFSe::btnEmitirNotaClick() {
    // Read once at the click, so Shift held at that moment turns on the JSON display for the whole
    // run, even if the key is released meanwhile.
    const bool mostraJson = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    btnEmitirNota->setEnabled(false);
    btnEmitirNota->setText(QStringLiteral("Gerando..."));
    // Restores the caption only. The button stays disabled until MontaQry enables it, which keeps
    // a second click from sending the same rows again.
    const auto restaura = qScopeGuard([this] {
        pbProgresso->setVisible(false);
        btnEmitirNota->setText(QStringLiteral("Emitir Nota"));
    });
    const QList<QTreeWidgetItem*> marcadas = qrv::ui::marcados(*lsvParcelas);
    pbProgresso->setRange(0, static_cast<int>(marcadas.size()));
    pbProgresso->setValue(0);
    pbProgresso->setVisible(true);
    // Taken once, so the notes of a run are all passed the same emission time, however long it
    // lasts.
    const QDateTime emissao = DataServidor();
    const QString competencia = edtCompetencia->text().trimmed();
    int sucesso = 0, erro = 0;
    for (QTreeWidgetItem* item : marcadas) {
        const auto& parcela = Parcela(lsvParcelas->indexOfTopLevelItem(item));
        try {
            MarcaLinha(item, 0);
            const qrv::boleto::Emissao e = qrv::boleto::EmiteNFSe(parcela, competencia, chkEnviarEmail->isChecked(), emissao,
                                                              [mostraJson](const QByteArray& json) {
                                                                  if (mostraJson) caixaSimplesDaNFSe(QString::fromUtf8(json));
                                                              });
            // A result other than these two leaves the row on the arrow and changes neither
            // counter.
            if (e.resultado == qrv::boleto::ResultadoDaEmissao::Emitida) {
                ++sucesso;
                MarcaLinha(item, 1);
            } else if (e.resultado == qrv::boleto::ResultadoDaEmissao::Recusada) {
                ++erro;
                MarcaLinha(item, 2);
            }
        } catch (const std::exception& ex) {
            // The row is marked as failed and, once the message is closed, the loop goes on with
            // the next one.
            MarcaLinha(item, 2);
            MSG_OK(QStringLiteral("Erro: ") + QString::fromUtf8(ex.what()), true);
        }
        lblEnviadas->setText(QStringLiteral("Enviadas com sucesso: %1").arg(sucesso));
        lblErros->setText(QStringLiteral("Erro ao enviar: %1").arg(erro));
        pbProgresso->setValue(pbProgresso->value() + 1);
        repaint();
    }
    // The two counters pick the message: 3 sent and 0 refused ends as concluded, 0 and 2 as an
    // error, 3 and 2 as concluded with errors. A run with nothing ticked has 0 and 0 and reports
    // that no note was issued.
    if (erro == 0 && sucesso == 0)
        MSG_OK(QStringLiteral("Nenhuma nota emitida."));
    else if (erro == 0)
        MSG_OK(QStringLiteral("Operação concluída!"));
    else if (sucesso == 0)
        MSG_OK(QStringLiteral("Erro: nenhuma nota emitida."), true);
    else
        MSG_OK(QStringLiteral("Operação concluída com erros."), true);
}

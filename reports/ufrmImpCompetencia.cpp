/*
 * Shows the figures of one month as a list and a bar chart, and lets the user narrow them. The
 * view button checks the month, forgets the names ticked so far, then rebuilds the summary and the
 * three name lists. A tick in a list takes another path: it collects that list's names again and
 * rebuilds the summary alone, so the lists keep their ticks. Both paths read the window through
 * Filtro(), which hands the same state to the summary and to the list queries.
 */
#include "reports/ufrmImpCompetencia.h"

#include "ui_ufrmImpCompetencia.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/sheet/Planilha.h"
#include "reports/ComissaoInadimplencia.h"
#include "reports/GraficoCompetencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace rel = qrv::relatorios;

QRV_REGISTRA_JANELA(TfrmImpCompetencia)

TfrmImpCompetencia::TfrmImpCompetencia(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpCompetencia>()) {
    ui->setupUi(this);
    // Closing deletes the window, so it has to be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    edtCompetencia = ui->edtCompetencia;
    cbbTipo = ui->cbbTipo;
    chkResumo = ui->chkResumo;
    btnVisualizar = ui->btnVisualizar;
    clbFilial = ui->clbFilial;
    clbServico = ui->clbServico;
    clbStatus = ui->clbStatus;
    LSV = ui->LSV;
    Grafico = ui->Grafico;
    LSV->setColumnWidth(ColCor, 30);
    LSV->setColumnWidth(ColStatus, 260);
    LSV->setColumnWidth(ColQtd, 80);
    LSV->setColumnWidth(ColQtdVencida, 80);
    LSV->setColumnWidth(ColDivida, 130);
    LSV->setColumnWidth(ColQtdPaga, 80);
    LSV->setColumnWidth(ColPago, 130);
    LSV->header()->setSectionsClickable(false);
    cbbTipo->setCurrentIndex(0);

    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
    // Only a tick or untick by the user: the lists filled by the view do not rebuild the summary.
    const auto liga = [this](QListWidget* lista, QStringList& campo) {
        // `campo` is a reference to a member of the window, so it outlives the call to liga. The
        // window is also the context of the connection, which ends with it.
        connect(lista, &QListWidget::itemChanged, this, qrv::guarded([this, lista, &campo](QListWidgetItem*) {
                    ListaMarcada(lista, campo);
                }));
    };
    liga(clbFilial, nmFiliais);
    liga(clbServico, nmServicos);
    liga(clbStatus, nmStatus);
}

TfrmImpCompetencia::~TfrmImpCompetencia() = default;

void TfrmImpCompetencia::FormShow() {
    TfrmSimples::FormShow();
    QPalette p = palette();
    p.setColor(QPalette::Window, objLocal->CorSistema);
    setPalette(p);
    setAutoFillBackground(true);
    Grafico->limpa();
}

rel::FiltroDaCompetencia TfrmImpCompetencia::Filtro() const {
    // The values go in by position: branches, services, statuses. The header declares the three
    // members in another order, and two swapped lists would still compile.
    return {edtCompetencia->text(), cbbTipo->currentText(), chkResumo->isChecked(), nmFiliais, nmServicos, nmStatus};
}

void TfrmImpCompetencia::btnVisualizarClick() {
    // An invalid month returns before anything is cleared, so the previous result stays on the
    // window.
    if (!CompetenciaDoFiltro(edtCompetencia->text()).isValid()) {
        MSG_OK(QStringLiteral("Informe uma Competência Válida é inválida!"), true);
        edtCompetencia->setFocus();
        return;
    }
    Grafico->defineTitulo(QStringLiteral("Competência ") + edtCompetencia->text());
    // Emptied by hand because PreencheLista blocks the signal that would otherwise update them. It
    // must happen before MontaResumo, whose Filtro() would still carry the names of the previous
    // view.
    nmFiliais.clear();
    nmStatus.clear();
    nmServicos.clear();
    MontaResumo();
    MontaFiliais();
    MontaStatusAdimplencia();
    MontaServicos();
}

void TfrmImpCompetencia::MontaResumo() {
    if (chkResumo->isChecked())
        MontaResumoEmDiasInadimplente();
    else
        MontaResumoStatus();
}

void TfrmImpCompetencia::MontaResumoStatus() { MostraResumo(rel::ResumoPorStatus(DM->ADOConnection1, Filtro())); }

void TfrmImpCompetencia::MontaResumoEmDiasInadimplente() {
    MostraResumo(rel::ResumoEmDiasInadimplente(DM->ADOConnection1, Filtro()));
}

void TfrmImpCompetencia::MostraResumo(const std::vector<rel::LinhaDaCompetencia>& linhas) {
    Grafico->limpa();
    LSV->clear();
    if (linhas.empty()) return;
    // The totals are needed before the first bar, since each mark is a share of them: rows of 30
    // and 90 make a total of 120 and marks of 25 and 75 percent. The totals row goes last into the
    // list and gets no bar.
    const rel::LinhaDaCompetencia totais = rel::TotaisDaCompetencia(linhas);
    for (const auto& l : linhas) {
        AdicionaLinha(l);
        // Each bar's mark is its share of the rows shown.
        Grafico->adiciona({l.nmStatusAdimplencia, static_cast<double>(l.Qtd),
                           rel::PercentualDoTotal(l.Qtd, totais.Qtd).toPtBr(2) + QStringLiteral(" %"),
                           qrv::sheet::corDoTexto(l.cdCor, palette().color(QPalette::Base))});
    }
    AdicionaLinha(totais);
}

void TfrmImpCompetencia::AdicionaLinha(const rel::LinhaDaCompetencia& linha) {
    auto* item = new QTreeWidgetItem(LSV);
    item->setData(ColCor, kPapelDaOrdem, linha.nnOrdem);
    item->setData(ColCor, kPapelDaCor, linha.cdCor);
    item->setText(ColStatus, linha.nmStatusAdimplencia);
    item->setText(ColQtd, QString::number(linha.Qtd));
    item->setText(ColQtdVencida, QString::number(linha.QtdVencida));
    item->setText(ColDivida, linha.vlDivida.toReais());
    item->setText(ColQtdPaga, QString::number(linha.QtdPaga));
    item->setText(ColPago, linha.vlPago.toReais());
    for (int c = ColQtd; c <= ColPago; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The swatch in the row's colour (a malformed colour text draws none); the rest on white.
    const QColor cor = qrv::sheet::corDoTexto(linha.cdCor, palette().color(QPalette::Base));
    if (cor.isValid()) item->setBackground(ColCor, cor);
    for (int c = ColStatus; c <= ColPago; ++c) item->setBackground(c, QColor(Qt::white));
    // The totals row is recognised by its name alone, so this text must match the one
    // TotaisDaCompetencia gives it.
    if (linha.nmStatusAdimplencia == QLatin1String("TOTAIS"))
        for (int c = ColCor; c <= ColPago; ++c) {
            QFont f = item->font(c);
            f.setBold(true);
            item->setFont(c, f);
        }
}

void TfrmImpCompetencia::PreencheLista(QListWidget* lista, rel::ListaDaCompetencia qual) {
    // The items are already in the list when their check state and data are set, and each such
    // change raises itemChanged. Unblocked, filling a list would run ListaMarcada, and a summary
    // query, again and again.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    for (const QString& nome : rel::NomesDaCompetencia(DM->ADOConnection1, Filtro(), qual)) {
        auto* item = new QListWidgetItem(nome, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, 0);
    }
}

void TfrmImpCompetencia::MontaFiliais() { PreencheLista(clbFilial, rel::ListaDaCompetencia::Filiais); }

void TfrmImpCompetencia::MontaStatusAdimplencia() { PreencheLista(clbStatus, rel::ListaDaCompetencia::Status); }

void TfrmImpCompetencia::MontaServicos() { PreencheLista(clbServico, rel::ListaDaCompetencia::Servicos); }

void TfrmImpCompetencia::ListaMarcada(QListWidget* lista, QStringList& campo) {
    // The names are collected from the whole list instead of adding or removing one, so `campo`
    // matches the ticks whichever item changed. Unticking the last one leaves it empty, which
    // lifts the condition.
    campo.clear();
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) campo << lista->item(i)->text();
    MontaResumo();
}

/*
 * Collects the filters for a report on plots and opens its query. The lists depend on each other:
 * a new place reloads the sectors and then the blocks, and a tick on a sector reloads the blocks.
 * MontaConsultas turns the widgets into one FiltroDeJazigos and also stores m_vertical and the
 * sector and block texts. AjustaRelatorio and Variaveis read those stored values, so
 * MontaConsultas has to run before them.
 */
#include "reports/ufrmImpJazigos.h"

#include "ui_ufrmImpJazigos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "reports/RelatorioDeJazigos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

QRV_REGISTRA_JANELA(TfrmImpJazigos)

using qrv::relatorios::FiltroDeJazigos;
using namespace qrv::janelas;

namespace {

// The ticked items' texts for the header: "Todos" when all or none are ticked.
QString textoDosMarcadosJazigos(const QListWidget* clb) {
    const QStringList valores = RetornaValoresCheckList(clb, 0);
    return valores.at(2) == QLatin1String("1") ? QStringLiteral("Todos") : valores.at(1);
}

}  // namespace

TfrmImpJazigos::TfrmImpJazigos(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryLocal(DM->ADOConnection1),
      qryDados(DM->ADOConnection1),
      qryRelatorio(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpJazigos>()) {
    ui->setupUi(this);
    cbbLocal = ui->cbbLocal;
    lblSetor = ui->lblSetor;
    lblQuadra = ui->lblQuadra;
    clbSetor = ui->clbSetor;
    clbQuadra = ui->clbQuadra;
    clbTipoJazigo = ui->clbTipoJazigo;
    chkSetor = ui->chkSetor;
    chkQuadra = ui->chkQuadra;
    chkTipoJazigo = ui->chkTipoJazigo;
    cbbSituacao = ui->cbbSituacao;
    rgEventos = ui->rgEventos;
    chkPeriodo = ui->chkPeriodo;
    edtFIm = ui->edtFIm;
    btnVisualiza = ui->btnVisualiza;
    // The order of these entries is part of the filter: MontaConsultas passes the current index as
    // filtro.situacao, from 0 for "TODAS AS SITUAÇÕES" to 3 for "SEM NENHUMA GAVETA DEFINIDA". A
    // new entry in the middle would shift the meaning of those after it.
    cbbSituacao->addItems({QStringLiteral("TODAS AS SITUAÇÕES"), QStringLiteral("JAZIGOS DEFINIDOS"),
                           QStringLiteral("JAZIGOS NÃO DEFINIDOS"), QStringLiteral("SEM NENHUMA GAVETA DEFINIDA")});
    edtFIm->clear();
    edtFIm->setEnabled(false);
    LigaVisualiza(btnVisualiza);
    LigaMarcarTodos(chkQuadra, clbQuadra);
    LigaMarcarTodos(chkTipoJazigo, clbTipoJazigo);
    // The sector box has its own handler, while the other two use LigaMarcarTodos, because its
    // ticks must also reload the blocks, once for the whole click.
    connect(chkSetor, &QCheckBox::clicked, this, qrv::guarded([this](bool marcado) { chkSetorClick(marcado); }));
    connect(cbbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbLocalChange(); }));
    connect(clbSetor, &QListWidget::itemChanged, this, qrv::guarded([this] { clbSetorClickCheck(); }));
    connect(chkPeriodo, &QCheckBox::clicked, this, qrv::guarded([this] { chkPeriodoClick(); }));
}

TfrmImpJazigos::~TfrmImpJazigos() = default;

void TfrmImpJazigos::MontaFiltros() {
    MontaLocal();
    MontaQuadra();
    MontaSetor();
    MontaTipoJazigo();
}

void TfrmImpJazigos::MontaLocal() { qrv::relatorios::MontaLocaisDeJazigos(cbbLocal, qryLocal); }

void TfrmImpJazigos::MontaSetor() {
    // Changes to the rows would emit itemChanged and run MontaQuadra, which closes and reuses the
    // same qryDados that MontaClb reads here. With the signals held back, cbbLocalChange has to
    // reload the blocks itself.
    const QSignalBlocker bloqueio(clbSetor);
    qryDados.close();
    qryDados.setSql(qrv::relatorios::SelectDosSetoresDoLocal());
    // Position 0 and an empty selection (-1) do not count as a place, so 0 is bound instead of a
    // key.
    qryDados.bind(QStringLiteral("local"), cbbLocal->currentIndex() > 0 ? CbbChave(cbbLocal) : 0);
    MontaClb(QStringLiteral("idSetor"), QStringLiteral("cdSetor"), clbSetor, qryDados, true, true);
}

void TfrmImpJazigos::MontaQuadra() {
    CondicoesDoFiltro setores;
    // The ticked sectors become an extra condition on S.idSetor. Its text is joined straight after
    // "S.idLocal = :local", so it has to bring its own leading AND, and its values are bound
    // separately from :local.
    setores.chaves(QStringLiteral("S.idSetor"), ChavesClb(clbSetor), QStringLiteral("setor"));
    qryDados.close();
    qryDados.setSql(QStringLiteral("SELECT Q.idQuadra, Q.cdQuadra FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor "
                                   "WHERE S.idLocal = :local") +
                    setores.texto() + QStringLiteral(" ORDER BY Q.cdQuadra"));
    qryDados.bind(setores.parametros());
    qryDados.bind(QStringLiteral("local"), cbbLocal->currentIndex() > 0 ? CbbChave(cbbLocal) : 0);
    MontaClb(QStringLiteral("idQuadra"), QStringLiteral("cdQuadra"), clbQuadra, qryDados, true, true);
}

void TfrmImpJazigos::MontaTipoJazigo() {
    qryDados.close();
    qryDados.setSql(QStringLiteral("SELECT idTipoJazigo, nmTipoJazigo FROM qrvTipoJazigo ORDER BY ") +
                    qrv::db::nameOrder(QStringLiteral("nmTipoJazigo")));
    MontaClb(QStringLiteral("idTipoJazigo"), QStringLiteral("nmTipoJazigo"), clbTipoJazigo, qryDados, true, true);
}

bool TfrmImpJazigos::LocalVertical() const { return qrv::relatorios::LocalEscolhidoVertical(cbbLocal, qryLocal); }

// Sectors come before blocks because MontaQuadra reads the ticked sectors; in the reverse order
// the new place's blocks would be filtered by the old place's sector keys.
void TfrmImpJazigos::cbbLocalChange() {
    qrv::relatorios::NomeiaSetorEQuadra(lblSetor, lblQuadra, LocalVertical());
    MontaSetor();
    MontaQuadra();
}

void TfrmImpJazigos::clbSetorClickCheck() { MontaQuadra(); }

void TfrmImpJazigos::chkSetorClick(bool marcado) {
    {
        // With 12 sectors, one click would otherwise run the block query up to 12 times; held
        // back, the changes lead to the single MontaQuadra call below.
        const QSignalBlocker bloqueio(clbSetor);
        for (int i = 0; i < clbSetor->count(); ++i) clbSetor->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    MontaQuadra();
}

void TfrmImpJazigos::chkPeriodoClick() {
    // The date is cleared on ticking and on unticking alike, so a date typed earlier does not come
    // back when the period is switched on again.
    edtFIm->clear();
    edtFIm->setEnabled(chkPeriodo->isChecked());
}

int TfrmImpJazigos::EventoEscolhido() const {
    // The result goes into filtro.eventos as it is; 0 is also the answer when neither of these two
    // radios is checked.
    if (ui->rbSemEventos->isChecked()) return 1;
    if (ui->rbComEventos->isChecked()) return 2;
    return 0;
}

bool TfrmImpJazigos::FiltrosValidos() {
    // The date rule holds by itself while chkPeriodo is unticked, so the disabled, empty field
    // does not stop the report.
    return ValidaFiltros({EscolhaObrigatoria(cbbLocal, QStringLiteral("Informe pelo Menos um Local!")),
                          {!chkPeriodo->isChecked() || DataDoFiltro(edtFIm->text()).isValid(), edtFIm, QStringLiteral("Data inválida!")}});
}

void TfrmImpJazigos::MontaConsultas() {
    FiltroDeJazigos filtro;
    // The key is read without the index test used in MontaSetor, so this relies on a place being
    // chosen, as FiltrosValidos demands.
    filtro.idLocal = CbbChave(cbbLocal);
    // Without the tick, dtIni and dtFim keep the values a new FiltroDeJazigos starts with.
    if (chkPeriodo->isChecked()) {
        const auto periodo = qrv::relatorios::PeriodoAteODia(DataDoFiltro(edtFIm->text()));
        filtro.dtIni = periodo.dtIni;
        filtro.dtFim = periodo.dtFim;
    }
    filtro.idTipoJazigo = ChavesClb(clbTipoJazigo);
    filtro.idSetor = ChavesClb(clbSetor);
    filtro.idQuadra = ChavesClb(clbQuadra);
    m_textoSetor = textoDosMarcadosJazigos(clbSetor);
    m_textoQuadra = textoDosMarcadosJazigos(clbQuadra);
    filtro.situacao = cbbSituacao->currentIndex();
    filtro.eventos = EventoEscolhido();
    // Stored once and used for the SQL, the page and the labels, so that all three agree on the
    // kind of place.
    m_vertical = LocalVertical();
    qrv::relatorios::MontaRelatorioDeJazigos(qryRelatorio, filtro, m_vertical);
    AbreConsulta(qryRelatorio, m_vertical ? QStringLiteral("Jagigos ocupados e vazios - vazios - Monta Relatrio Vertical.SQL")
                                          : QStringLiteral("Jagigos ocupados e vazios - Monta Relatrio.SQL"));
}

void TfrmImpJazigos::AjustaRelatorio(qrv::report::Report& relatorio) {
    // The page of the place's kind: the plot page, or the vertical one.
    relatorio.setPageVisible(0, !m_vertical);
    relatorio.setPageVisible(1, m_vertical);
}

// The list holds the address of the member query, not its rows, so the window must outlive whoever
// reads the data set.
QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpJazigos::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpJazigos::Variaveis() const {
    return {{QStringLiteral("Local"), QStringLiteral("Local: ") + cbbLocal->currentText()},
            {QStringLiteral("Situacao"), QStringLiteral("Situação: ") + cbbSituacao->currentText()},
            {QStringLiteral("Setor"), (m_vertical ? QStringLiteral("Ala: ") : QStringLiteral("Setor: ")) + m_textoSetor},
            {QStringLiteral("Quadra"), (m_vertical ? QStringLiteral("Bloco: ") : QStringLiteral("Quadra: ")) + m_textoQuadra}};
}

#include "app/windows/ufrmRelatorioPai.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/CancellableRead.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace qrv::janelas {

// ---- Checks of the filters ---------------------------------------------------------------------

RegraDeFiltro DataObrigatoria(QLineEdit* edit, const QString& mensagem) {
    return {DataDoFiltro(edit->text()).isValid(), edit, mensagem};
}

RegraDeFiltro CompetenciaObrigatoria(QLineEdit* edit, const QString& mensagem) {
    return {CompetenciaDoFiltro(edit->text()).isValid(), edit, mensagem};
}

RegraDeFiltro EscolhaObrigatoria(QComboBox* combo, const QString& mensagem) {
    return {combo->currentIndex() > 0, combo, mensagem};
}

bool ValidaFiltros(std::initializer_list<RegraDeFiltro> regras) {
    for (const RegraDeFiltro& r : regras) {
        if (r.valida) continue;
        MSG_OK(r.mensagem, true);
        r.campo->setFocus();
        return false;
    }
    return true;
}

bool AnosValidos(QLineEdit* anoIni, QLineEdit* anoFim) {
    const QDate inicio = DataDoFiltro(QStringLiteral("01/01/") + anoIni->text());
    const QDate fim = DataDoFiltro(QStringLiteral("01/01/") + anoFim->text());
    return ValidaFiltros({{inicio.isValid(), anoIni, QStringLiteral("o Ano Inicial digitada é inválida!")},
                          {fim.isValid(), anoFim, QStringLiteral("O Ano Final digitada é inválida!")},
                          {!(inicio > fim), anoFim, QStringLiteral("A data final não pode ser menor que a inicial!")}});
}

// ---- Wait window -------------------------------------------------------------------------------

EsperaCarregando::EsperaCarregando(const QString& texto) { objLocal->MSG_Carregando(texto); }

EsperaCarregando::~EsperaCarregando() { objLocal->CarregandoFechar(); }

// ---- Filter lists ------------------------------------------------------------------------------

namespace {

void preenche(QComboBox* cbb, const QString& primeiro, const QString& sql, const QString& chave, const QString& texto,
              const QVariantMap& parametros = {}) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(parametros);
    MontaCbb(primeiro, chave, texto, cbb, q, true);
}

QString filiaisDoRamo() {
    return QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 ORDER BY ") +
           qrv::db::nameOrder(QStringLiteral("nmFilial"));
}

}  // namespace

void MontaFiliaisDoRamo(QComboBox* cbb, const QString& primeiro) {
    preenche(cbb, primeiro, filiaisDoRamo(), QStringLiteral("idFilial"), QStringLiteral("nmFilial"));
}

void MontaFiliaisDoRamo(QListWidget* clb) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(filiaisDoRamo());
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clb, q, true, true);
}

void MontaCidades(QComboBox* cbb, const QString& primeiro) {
    preenche(cbb, primeiro,
             QStringLiteral("SELECT C.idCidade, C.nmCidade || ' - ' || E.sgEstado AS nmCidade "
                            "FROM tbgCidade C JOIN tbgEstado E ON E.idEstado = C.idEstado ORDER BY ") +
                 qrv::db::nameOrder({QStringLiteral("C.nmCidade"), QStringLiteral("E.sgEstado")}),
             QStringLiteral("idCidade"), QStringLiteral("nmCidade"));
}

void MontaBairros(QComboBox* cbb, const QString& primeiro, int idCidade) {
    preenche(cbb, primeiro,
             QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE (:cidade = 0 OR idCidade = :cidade) ORDER BY ") +
                 qrv::db::nameOrder(QStringLiteral("nmBairro")),
             QStringLiteral("idBairro"), QStringLiteral("nmBairro"), {{QStringLiteral("cidade"), idCidade}});
}

void MontaCobradores(QComboBox* cbb, const QString& primeiro) {
    preenche(cbb, primeiro,
             QStringLiteral("SELECT P.idPessoa, P.nmPessoa FROM tbgPessoa P "
                            "JOIN cntRepresentante R ON R.idPessoa = P.idPessoa "
                            "JOIN fidRepresentanteTipoFilial RTF ON RTF.idRepresentante = R.idPessoa "
                            "WHERE RTF.idTipoRepresentante = 5 ORDER BY ") +
                 qrv::db::nameOrder(QStringLiteral("P.nmPessoa")),
             QStringLiteral("idPessoa"), QStringLiteral("nmPessoa"));
}

namespace {

void preencheListaDoRelatorioPai(QListWidget* clb, const QString& sql, const QString& chave, const QString& texto) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql + qrv::db::nameOrder(texto));
    MontaClb(chave, texto, clb, q, true, true);
}

}  // namespace

void MontaClbStatus(QListWidget* clb) {
    preencheListaDoRelatorioPai(clb, QStringLiteral("SELECT idStatus, nmStatus FROM qrvStatus ORDER BY "), QStringLiteral("idStatus"),
                  QStringLiteral("nmStatus"));
}

void MontaClbPlanosAtivos(QListWidget* clb) {
    preencheListaDoRelatorioPai(clb, QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao FROM qrvPlanoManutencao WHERE dtDesativado IS NULL ORDER BY "),
                  QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"));
}

void MontaClbServicosDoCemiterio(QListWidget* clb) {
    preencheListaDoRelatorioPai(clb, QStringLiteral("SELECT idServico, dsServico FROM cntServico WHERE flQuorvanel = 1 ORDER BY "),
                  QStringLiteral("idServico"), QStringLiteral("dsServico"));
}

void MontaLsv(QTreeWidget* lista, const QString& sql, const QString& chave, const QString& texto, bool maiusculas,
              const QVariantMap& parametros) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(parametros);
    q.open();
    lista->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lista);
        const QString t = q.asString(texto).trimmed();
        item->setText(0, maiusculas ? t.toUpper() : t);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        qrv::ui::defineChave(*item, q.asInteger(chave));
    }
}

}  // namespace qrv::janelas

using namespace qrv::janelas;

// ---- The frame -----------------------------------------------------------------------------------

TfrmRelatorioPai::TfrmRelatorioPai(QWidget* parent) : TfrmSimples(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Freed when closed, whether it runs in the main window's area or on its own.
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame's PDF and RTF export settings; a window that departs from them changes them here.
    frxReport.setExportSettings(qrv::report::ExportSettings{});
}

TfrmRelatorioPai::~TfrmRelatorioPai() = default;

void TfrmRelatorioPai::FormShow() {
    TfrmSimples::FormShow();
    MontaFiltros();
    const DatasDoFiltro datas = DatasPadrao(m_tipoDeDatas, objLocal->dtServidor, [] { return DataServidor(); });
    if (m_primeiraData) m_primeiraData->setText(datas.de);
    if (m_segundaData) m_segundaData->setText(datas.ate);
    // A fixed border: the window takes the size its filters need and keeps it.
    if (layout()) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    }
}

Qt::WindowFlags TfrmRelatorioPai::FlagsNaAreaMdi() const {
    // The sub-window offers no resizing with this hint.
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void TfrmRelatorioPai::LigaVisualiza(QPushButton* botao) {
    connect(botao, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

void TfrmRelatorioPai::DefineDatasPadrao(TipoDeDatas tipo, QLineEdit* primeira, QLineEdit* segunda) {
    m_tipoDeDatas = tipo;
    m_primeiraData = primeira;
    m_segundaData = segunda;
}

void TfrmRelatorioPai::AbreConsulta(qrv::db::Query& qry, const QString& arquivoDoTexto) {
    if (!arquivoDoTexto.isEmpty()) objLocal->SalvaTextoSQL(qry, arquivoDoTexto);
    if (LidaAdiante(qry)) {
        // No rows of an earlier view are left for the layout to read meanwhile.
        qry.close();
        if (!m_abertasAoLer.contains(&qry)) m_abertasAoLer << &qry;
        return;
    }
    AbreCancelavel(qry);
}

namespace {

// How long a report's reads run before their progress window shows, and the least a read runs
// before it shows (a quick read after a slow one shows none).
constexpr qint64 kProgressoAposMs = 1000;
constexpr qint64 kProgressoAposAoMenosMs = 250;
// How often a cancel is asked again until the read ends (one asked before the statement started
// reaches nothing).
constexpr int kInsisteNoCancelamentoMs = 100;

// The progress window of a report's long read: "Cancelar", Esc or the title bar's close ask for the
// cancel once, and the window then waits for the read to end.
class ProgressoDaLeitura : public QDialog {
public:
    ProgressoDaLeitura(QWidget* parent, std::function<void()> aoCancelar) : QDialog(parent), m_aoCancelar(std::move(aoCancelar)) {
        setObjectName(QStringLiteral("frmProgressoDoRelatorio"));
        setWindowTitle(parent->windowTitle());
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(320);
        auto* lay = new QVBoxLayout(this);
        m_texto = new QLabel(QStringLiteral("Buscando os dados do relatório...\nAguarde."), this);
        m_texto->setObjectName(QStringLiteral("lblProgresso"));
        lay->addWidget(m_texto);
        auto* barra = new QProgressBar(this);
        barra->setRange(0, 0);  // no end known: the bar moves while the read runs
        lay->addWidget(barra);
        m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
        m_cancelar->setAutoDefault(false);
        lay->addWidget(m_cancelar, 0, Qt::AlignRight);
        connect(m_cancelar, &QPushButton::clicked, this, qrv::guarded([this] { cancela(); }));
    }
    void reject() override { cancela(); }  // Esc

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        cancela();
    }

private:
    void cancela() {
        if (!m_cancelar->isEnabled()) return;
        m_cancelar->setEnabled(false);
        m_texto->setText(QStringLiteral("Cancelando..."));
        m_aoCancelar();
    }
    std::function<void()> m_aoCancelar;
    QLabel* m_texto;
    QPushButton* m_cancelar;
};

}  // namespace

void TfrmRelatorioPai::AbreCancelavel(qrv::db::Query& qry) {
    if (qry.connection().inTransaction()) {
        AbreAgora(qry);
        return;
    }
    qry.setPackedRows(true);
    // The loop is declared before the read, whose thread it outlives: the read's end wakes it.
    QEventLoop laco;
    qrv::db::CancellableRead leitura(qry, [&laco] { QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection); });
    QTimer aposUmSegundo;
    aposUmSegundo.setSingleShot(true);
    connect(&aposUmSegundo, &QTimer::timeout, &laco, &QEventLoop::quit);
    const qint64 jaCorreu = m_consultasDaVisao.isValid() ? m_consultasDaVisao.elapsed() : 0;
    aposUmSegundo.start(static_cast<int>(std::max(kProgressoAposAoMenosMs, kProgressoAposMs - jaCorreu)));
    QTimer insiste;
    connect(&insiste, &QTimer::timeout, &laco, [&leitura] { leitura.cancel(); });
    std::unique_ptr<ProgressoDaLeitura> progresso;
    while (!leitura.isDone()) {
        if (!progresso && !aposUmSegundo.isActive()) {
            progresso = std::make_unique<ProgressoDaLeitura>(this, [&] {
                leitura.cancel();
                insiste.start(kInsisteNoCancelamentoMs);
            });
            progresso->show();
        }
        // Before the progress window, the clerk's clicks and keys wait (as they did while the read
        // ran on this thread); with it, the modal window takes them.
        laco.exec(progresso ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    progresso.reset();
    leitura.finish(qry);
}

void TfrmRelatorioPai::AbreAgora(qrv::db::Query& qry) {
    // A report's rows are many and read once by the layout: kept packed, at a fraction of the memory.
    qry.setPackedRows(true);
    qry.open();
    // A report's statement is prepared afresh at its next run, so that the server plans it for that
    // run's values: a statement kept and run again gets, after a few runs, one plan for any values
    // (PostgreSQL's generic plan), blind to how few rows a period or a branch selects.
    qry.connection().forgetPrepared(qry.sql());
}

bool TfrmRelatorioPai::LidaAdiante(const qrv::db::Query& qry) const {
    const QStringList adiante = ConjuntosLidosAdiante();
    if (adiante.isEmpty()) return false;
    for (const ConjuntoDeDados& c : ConjuntosDeDados())
        if (c.second == &qry && adiante.contains(c.first, Qt::CaseInsensitive)) return true;
    return false;
}

void TfrmRelatorioPai::LigaMarcarTodos(QCheckBox* marcar, QListWidget* lista) {
    connect(marcar, &QCheckBox::clicked, this, qrv::guarded([lista](bool marcado) {
                for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            }));
}

void TfrmRelatorioPai::LigaMarcarTodos(QCheckBox* marcar, QTreeWidget* lista) {
    connect(marcar, &QCheckBox::clicked, this, qrv::guarded([lista](bool marcado) {
                for (int i = 0; i < lista->topLevelItemCount(); ++i)
                    lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
            }));
}

void TfrmRelatorioPai::btnVisualizaClick() {
    if (!FiltrosValidos()) return;
    m_abertasAoLer.clear();
    {
        std::optional<EsperaCarregando> espera;
        if (!TextoDeEspera().isEmpty()) espera.emplace(TextoDeEspera());
        m_consultasDaVisao.start();
        struct FimDasConsultas {
            QElapsedTimer& relogio;
            ~FimDasConsultas() { relogio.invalidate(); }
        } fimDasConsultas{m_consultasDaVisao};
        try {
            MontaConsultas();
        } catch (const qrv::db::ReadCancelled&) {
            // Only reads ran: nothing to undo, and the window stays as it was for another view.
            espera.reset();
            MSG_OK(QStringLiteral("Relatório cancelado."));
            return;
        }
        if (!ResultadoImprimivel()) return;
        try {
            objLocal->CarregaRelatorio(ArquivoDoRelatorio(), frxReport);
            for (const ConjuntoDeDados& c : ConjuntosDeDados()) {
                qrv::db::Query* aoLer = nullptr;
                for (qrv::db::Query* q : m_abertasAoLer)
                    if (q == c.second) aoLer = q;
                if (aoLer)
                    frxReport.setDataSet(c.first, std::make_shared<qrv::report::QueryOpenedOnRead>(*aoLer, [aoLer] { AbreAgora(*aoLer); }));
                else
                    frxReport.setQuery(c.first, *c.second);
            }
            for (const Variavel& v : Variaveis()) frxReport.setVariable(v.first, v.second);
            AjustaRelatorio(frxReport);
            // The first page only: the preview lays the others out as the clerk goes to them, so a
            // long report shows at once (a faulty layout is told here all the same).
            frxReport.pages()->page(0);
        } catch (const qrv::report::ReportError& e) {
            espera.reset();
            MSG_OK(e.texto(), true);
            return;
        }
    }
    qrv::report::showPreview(frxReport, this);
    AposVisualizar();
}

/*
 * Supplies the common course of the report windows, together with helpers that check filters and
 * fill filter lists. A click on the view button checks the filters, runs MontaConsultas, tests
 * whether there is something to print, loads the layout, binds data sets and variables, lays out
 * the first page and opens the preview. Descendants fill in these steps and open their queries
 * through AbreConsulta, which either reads at once or leaves the query to be opened when the
 * layout reads it. m_leitura and m_abertasAoLer carry the state of one view between these methods.
 */
#include "app/windows/ufrmRelatorioPai.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <optional>

namespace qrv::janelas {

// ---- Checks of the filters ---------------------------------------------------------------------

RegraDeFiltro DataObrigatoria(QLineEdit* edit, const QString& mensagem) {
    // The text is judged now, when the rule is built, not when ValidaFiltros reads it; rules must
    // therefore be built anew for each check.
    return {DataDoFiltro(edit->text()).isValid(), edit, mensagem};
}

RegraDeFiltro CompetenciaObrigatoria(QLineEdit* edit, const QString& mensagem) {
    return {CompetenciaDoFiltro(edit->text()).isValid(), edit, mensagem};
}

RegraDeFiltro EscolhaObrigatoria(QComboBox* combo, const QString& mensagem) {
    // Index 0, the first entry, counts as no choice, and so does -1, when nothing is current.
    return {combo->currentIndex() > 0, combo, mensagem};
}

// The order of the rules decides what the user sees: the first one that fails gives its message
// and takes the focus, and the later ones are not reported.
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
    // Each year is made a full date so that the date check can judge it: 2024 and 2023 become
    // 01/01/2024 and 01/01/2023, and the third rule refuses them. Equal years pass. The validity
    // rules come first, so the comparison is reported only for two real dates.
    const QDate inicio = DataDoFiltro(QStringLiteral("01/01/") + anoIni->text());
    const QDate fim = DataDoFiltro(QStringLiteral("01/01/") + anoFim->text());
    return ValidaFiltros({{inicio.isValid(), anoIni, QStringLiteral("o Ano Inicial digitada é inválida!")},
                          {fim.isValid(), anoFim, QStringLiteral("O Ano Final digitada é inválida!")},
                          {!(inicio > fim), anoFim, QStringLiteral("A data final não pode ser menor que a inicial!")}});
}

// ---- Wait window -------------------------------------------------------------------------------

EsperaCarregando::EsperaCarregando(const QString& texto) { objLocal->MSG_Carregando(texto); }

// Closing in the destructor takes the wait window away on every way out of the scope, early
// returns and exceptions included.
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

// One text for both the combo and the check list, so the two offer the same branches in the same
// order.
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
    // The alias nmCidade holds town and state together, such as "Bonito - MS". Sorting uses the
    // separate columns, so towns of the same name follow each other by state.
    preenche(cbb, primeiro,
             QStringLiteral("SELECT C.idCidade, C.nmCidade || ' - ' || E.sgEstado AS nmCidade "
                            "FROM tbgCidade C JOIN tbgEstado E ON E.idEstado = C.idEstado ORDER BY ") +
                 qrv::db::nameOrder({QStringLiteral("C.nmCidade"), QStringLiteral("E.sgEstado")}),
             QStringLiteral("idCidade"), QStringLiteral("nmCidade"));
}

void MontaBairros(QComboBox* cbb, const QString& primeiro, int idCidade) {
    // City 0 switches the condition off and lists the districts of all cities; with 7, only rows
    // whose idCidade is 7 remain.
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

// The sql must end in "ORDER BY ", because the sort expression for the text column is appended to
// it directly.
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
    // Opened before the list is cleared, so a query that fails leaves the old items in place.
    q.open();
    lista->clear();
    for (; !q.eof(); q.next()) {
        // Building the item with the list as parent appends it and gives the list its ownership;
        // nothing here has to delete it.
        auto* item = new QTreeWidgetItem(lista);
        const QString t = q.asString(texto).trimmed();
        item->setText(0, maiusculas ? t.toUpper() : t);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The key travels with the item, so ticked rows can be identified without going back to
        // the query, which ends with this function.
        qrv::ui::defineChave(*item, q.asInteger(chave));
    }
}

}  // namespace qrv::janelas

using namespace qrv::janelas;

// ---- The frame -----------------------------------------------------------------------------------

TfrmRelatorioPai::TfrmRelatorioPai(QWidget* parent) : TfrmSimples(parent) {
    // Leaves out the maximise button. As the window deletes itself on closing, it must be created
    // with new and not be used by its opener after that.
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
    // Runs after MontaFiltros, so the default dates replace whatever it put in these two edits.
    // The server date is passed as a function, which leaves it to DatasPadrao whether to ask for
    // it.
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

// Only stores the choice; the edits are filled in FormShow, so this must be called before the
// window is shown. A null edit is skipped there, which suits a window with a single date.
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
        // Noted once even if the query is prepared twice in a view; btnVisualizaClick looks here
        // to decide how to bind it.
        if (!m_abertasAoLer.contains(&qry)) m_abertasAoLer << &qry;
        return;
    }
    AbreCancelavel(qry);
}

void TfrmRelatorioPai::AbreCancelavel(qrv::db::Query& qry) {
    // During MontaConsultas the query joins the reading shared by the whole view. At other times a
    // temporary reading serves this query alone.
    if (m_leitura) m_leitura->abre(qry);
    else LeituraDoRelatorio(this).abre(qry);
}

bool TfrmRelatorioPai::LidaAdiante(const qrv::db::Query& qry) const {
    const QStringList adiante = ConjuntosLidosAdiante();
    if (adiante.isEmpty()) return false;
    // The match is by the address of the query, so ConjuntosDeDados must already list this very
    // object when AbreConsulta is called. Names are compared without regard to letter case.
    for (const ConjuntoDeDados& c : ConjuntosDeDados())
        if (c.second == &qry && adiante.contains(c.first, Qt::CaseInsensitive)) return true;
    return false;
}

void TfrmRelatorioPai::LigaMarcarTodos(QCheckBox* marcar, QListWidget* lista) {
    // Reacts to the user's click only; setChecked from code does not touch the list. The list is
    // captured as a pointer and must live as long as the connection.
    connect(marcar, &QCheckBox::clicked, this, qrv::guarded([lista](bool marcado) {
                for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            }));
}

void TfrmRelatorioPai::LigaMarcarTodos(QCheckBox* marcar, QTreeWidget* lista) {
    connect(marcar, &QCheckBox::clicked, this, qrv::guarded([lista](bool marcado) {
                // Only top-level items are ticked, which covers the flat lists MontaLsv builds.
                for (int i = 0; i < lista->topLevelItemCount(); ++i)
                    lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
            }));
}

void TfrmRelatorioPai::btnVisualizaClick() {
    if (!FiltrosValidos()) return;
    // The deferred queries belong to one view; those of the previous one must not decide how this
    // one binds its data.
    m_abertasAoLer.clear();
    {
        // Optional, so that no wait window appears without a text, and so that it can be closed
        // early, before a message is shown.
        std::optional<EsperaCarregando> espera;
        if (!TextoDeEspera().isEmpty()) espera.emplace(TextoDeEspera());
        try {
            // The view's queries read through one reading, whose clock runs across them.
            LeituraDoRelatorio leitura(this);
            m_leitura = &leitura;
            // Declared after leitura and so destroyed before it: m_leitura is null again before
            // the reading ends, also when a query throws. Otherwise a later AbreCancelavel would
            // use a reading that no longer exists.
            struct FimDasConsultas {
                LeituraDoRelatorio*& leitura;
                ~FimDasConsultas() { leitura = nullptr; }
            } fimDasConsultas{m_leitura};
            MontaConsultas();
        } catch (const qrv::db::ReadCancelled&) {
            // The window stays as it was for another view.
            espera.reset();
            AvisaRelatorioCancelado();
            return;
        }
        // The queries have run by now, so a descendant can judge their rows here; on false no
        // layout is loaded, and the wait window closes on return.
        if (!ResultadoImprimivel()) return;
        try {
            objLocal->CarregaRelatorio(ArquivoDoRelatorio(), frxReport);
            for (const ConjuntoDeDados& c : ConjuntosDeDados()) {
                qrv::db::Query* aoLer = nullptr;
                for (qrv::db::Query* q : m_abertasAoLer)
                    if (q == c.second) aoLer = q;
                // A deferred query is wrapped so that it opens at the layout's first read; the
                // others are already open and are bound directly.
                if (aoLer)
                    frxReport.setDataSet(c.first, std::make_shared<qrv::report::QueryOpenedOnRead>(*aoLer, [aoLer] { LeituraDoRelatorio::AbreAgora(*aoLer); }));
                else
                    frxReport.setQuery(c.first, *c.second);
            }
            for (const Variavel& v : Variaveis()) frxReport.setVariable(v.first, v.second);
            // Comes after data sets and variables, so a descendant can override them, and before
            // the first page is laid out, so that page shows its changes.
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
    // Outside the block above, so the wait window is already closed when the preview appears.
    qrv::report::showPreview(frxReport, this);
    AposVisualizar();
}

#pragma once
// TfrmRelatorioPai: the frame of the report windows of collection and reports. A window of it sets
// filters, and its view button validates them, runs its queries, loads its layout from Relatorios/
// with the variables every report carries ("Aplicacao", "Copyright", "Usuario") and its own, and
// opens the preview (print, PDF, RTF and spreadsheet export, with the frame's export settings of
// platform/report/Export.h: frxReport.exportSettings()). The window has a fixed border, closes
// on Esc and frees itself when closed; when shown it fills its filters, then its default dates.
//
// A report window derives from it, lays out its filters in its own .ui and gives, in its Part's
// order: the filling methods (MontaFiltros), the checks (FiltrosValidos, with ValidaFiltros), the
// query methods (MontaConsultas, each query opened through AbreConsulta), the layout file, its data
// sets by name and its variables. The rules themselves (dates, conditions) are in RegrasDeRelatorio.h.
//
// The pieces a filter-then-view window (TfrmImpPAI) shares with it are free functions below: the
// checks with message and focus, the wait window, and the filter lists the report windows read.
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;
namespace qrv::db {
class Query;
}
namespace qrv::janelas {
class LeituraDoRelatorio;
}

namespace qrv::janelas {

// ---- Checks of the filters ---------------------------------------------------------------------

// One check of a filter: whether it holds, and what to say and where to go when it does not.
struct RegraDeFiltro {
    bool valida;
    QWidget* campo;
    QString mensagem;
};
// A date edit that must hold a date (a blank masked edit or 31/02 fails).
RegraDeFiltro DataObrigatoria(QLineEdit* edit, const QString& mensagem);
// A competence edit ("mm/yyyy") that must hold a month.
RegraDeFiltro CompetenciaObrigatoria(QLineEdit* edit, const QString& mensagem);
// A combo whose first item asks for a choice ("-- ESCOLHA UMA FILIAL --"): refused on it.
RegraDeFiltro EscolhaObrigatoria(QComboBox* combo, const QString& mensagem);
// The checks in order: at the first that fails, its message with the error icon, the focus on its
// control, and false; nothing else happens.
bool ValidaFiltros(std::initializer_list<RegraDeFiltro> regras);
// The start and end years of a yearly sheet ("yyyy"): each must begin a date, and the start may not
// come after the end; the messages of the yearly sheets, with the focus on the offending year.
bool AnosValidos(QLineEdit* anoIni, QLineEdit* anoFim);

// ---- Wait window -------------------------------------------------------------------------------

// The wait window ("Carregando...") over the screen while it lives: shown and painted at once,
// closed when it goes out of scope, also when the work in between fails.
class EsperaCarregando {
public:
    explicit EsperaCarregando(const QString& texto);
    ~EsperaCarregando();
    EsperaCarregando(const EsperaCarregando&) = delete;
    EsperaCarregando& operator=(const EsperaCarregando&) = delete;
};

// ---- Filter lists ------------------------------------------------------------------------------
// Each fills its combo through MontaCbb: the "all" (or "choose") text first with key 0, then the
// rows in the order a Brazilian reader expects, item 0 chosen.

// The branches of line of business 2 (the cemeteries).
void MontaFiliaisDoRamo(QComboBox* cbb, const QString& primeiro);
// The same branches as a check list, none ticked.
void MontaFiliaisDoRamo(QListWidget* clb);
// Every city, as "name - state".
void MontaCidades(QComboBox* cbb, const QString& primeiro);
// The districts, all of them (idCidade 0) or those of one city.
void MontaBairros(QComboBox* cbb, const QString& primeiro, int idCidade);
// The collectors: persons registered as representatives of type 5, once per registration.
void MontaCobradores(QComboBox* cbb, const QString& primeiro);
// Check lists (MontaClb, cleared first, nothing ticked), in name order: the contract statuses, the
// active maintenance plans, and the services of the plan organisation that the cemetery renders.
void MontaClbStatus(QListWidget* clb);
void MontaClbPlanosAtivos(QListWidget* clb);
void MontaClbServicosDoCemiterio(QListWidget* clb);
// A checkable list view of `sql`'s rows (parameters bound): column 0 the trimmed text (upper case
// when asked), the key kept with the item, nothing ticked; emptied first.
void MontaLsv(QTreeWidget* lista, const QString& sql, const QString& chave, const QString& texto, bool maiusculas,
              const QVariantMap& parametros = {});

}  // namespace qrv::janelas

// ---- The frame -----------------------------------------------------------------------------------

class TfrmRelatorioPai : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmRelatorioPai(QWidget* parent = nullptr);
    ~TfrmRelatorioPai() override;

    // The report as last shown: its layout, data sets and variables (tests export it).
    qrv::report::Report frxReport;

protected:
    // A data set of the layout: its user name and the query behind it.
    using ConjuntoDeDados = QPair<QString, const qrv::db::Query*>;
    // A variable of the report and its text (plain text: an apostrophe is one apostrophe).
    using Variavel = QPair<QString, QString>;

    // ---- What a report window gives, in its Part's order ----
    // The filling methods of the filter controls.
    virtual void MontaFiltros() = 0;
    // The checks of the filters (ValidaFiltros); false stops the view.
    virtual bool FiltrosValidos() = 0;
    // The query methods: each writes the SQL text of one query and opens it (AbreConsulta).
    virtual void MontaConsultas() = 0;
    // After the queries: false stops the view with no preview (the window has said why), for a
    // result the window refuses to print (an empty one, an ambiguous rate).
    virtual bool ResultadoImprimivel() { return true; }
    // The layout file of Relatorios/ ("CobrancaDomicilio.fr3").
    virtual QString ArquivoDoRelatorio() const = 0;
    virtual QList<ConjuntoDeDados> ConjuntosDeDados() const = 0;
    // The Part's own variables, after the three every report carries.
    virtual QList<Variavel> Variaveis() const = 0;
    // The data sets (by name) that the first page does not read: those of later pages, or bands that
    // come after a long list. AbreConsulta leaves their queries closed, and the layout opens them
    // when it first reads their rows, so the first page shows without waiting for them (a failure
    // then is told by the preview). None by default.
    virtual QStringList ConjuntosLidosAdiante() const { return {}; }
    // After the layout is loaded with the data sets and variables above, before it is laid out: the
    // rows a window computes itself or hands over in a second order (setDataSet with a sortedCopy;
    // one of the same name takes the query's place) and the pages it hides for the chosen print kind.
    virtual void AjustaRelatorio(qrv::report::Report& relatorio) { (void)relatorio; }
    // The text of the wait window around the queries; empty: no wait window.
    virtual QString TextoDeEspera() const { return {}; }
    // After the preview is closed.
    virtual void AposVisualizar() {}

    // ---- What the frame does ----
    // TfrmSimples's show, the filling methods, then the default dates.
    void FormShow() override;
    // The view: checks, queries, layout, variables, preview. A missing or broken layout is told as an
    // error naming its file, and no preview opens.
    void btnVisualizaClick();
    // Binds the view button (a window's "&Visualiza").
    void LigaVisualiza(QPushButton* botao);
    // The default dates of the window (set in its constructor): the kind and the edits they go into
    // (the second none for a competence).
    void DefineDatasPadrao(qrv::janelas::TipoDeDatas tipo, QLineEdit* primeira, QLineEdit* segunda = nullptr);
    // Opens a query a query method wrote, its rows kept packed (Query::setPackedRows), or leaves it for
    // the layout to open when it is the query of a data set read later (ConjuntosLidosAdiante); with
    // `arquivoDoTexto`, its SQL text is saved first (SalvaTextoSQL, when the settings ask for it).
    void AbreConsulta(qrv::db::Query& qry, const QString& arquivoDoTexto = {});

    // A box that ticks or clears every item of its list, disabled items included.
    void LigaMarcarTodos(QCheckBox* marcar, QListWidget* lista);
    void LigaMarcarTodos(QCheckBox* marcar, QTreeWidget* lista);
    // A fixed border: the window keeps the size its controls need, with no maximise button, also in
    // the main window's area.
    Qt::WindowFlags FlagsNaAreaMdi() const override;

private:
    // Opens the query now, so that the clerk can stop it: through the view's reading
    // (LeituraDoRelatorio), whose progress shows once the view's queries together take more than a
    // second, or one of its own outside a view. A cancelled read throws qrv::db::ReadCancelled.
    void AbreCancelavel(qrv::db::Query& qry);
    // Whether `qry` is the query of a data set read later.
    bool LidaAdiante(const qrv::db::Query& qry) const;
    // The queries of this view left for the layout to open.
    QList<qrv::db::Query*> m_abertasAoLer;
    // The reading of the view's queries while they run (none outside a view).
    qrv::janelas::LeituraDoRelatorio* m_leitura = nullptr;
    qrv::janelas::TipoDeDatas m_tipoDeDatas = qrv::janelas::TipoDeDatas::Nenhuma;
    QLineEdit* m_primeiraData = nullptr;
    QLineEdit* m_segundaData = nullptr;
};

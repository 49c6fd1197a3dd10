#pragma once
// TfrmCad_SPComum: what the two stored-procedure register windows share (TfrmCad_SP and
// TfrmCad_SPMestreDetalhe derive from it; neither derives from the other). A list page PGC/tbsLista
// shows the rows of QRY with a search over a chosen column; a data page tbsDados shows, takes or
// changes one record; writes go through the procedures SPI, SPU and SPD, each reporting -1 in
// @Retorno on failure. The same window serves as a picker (Secundaria): OK hands the chosen or newly
// saved key back (ChaveEscolhida, and as text in objLocal->Coringa); a picker the user may only
// consult (Consulta) just locates.
//
// Deriving (a register fills in only its own steps):
// - In the constructor: MontaDados(ui) with the register's Designer form (a QWidget whose window
//   title, "Cadastro de ...", becomes the caption), the items of cmbLocalizaPor, the procedure names
//   of SPI, SPU and SPD (setProcedureName; each takes its parameters from the procedure's registered
//   signature), and optionally the window's own operation code (qrv::ui::setTag(this, ...)) and the
//   toolbar buttons' codes.
// - The nine steps, in this order:
//   MontaQry(PreencherCampos): writes QRY's SQL text (the base opens it): the first rows of the register
//     (LimiteDaLista), only ChaveID when FiltraPelaChave(PreencherCampos), and when Op is l the
//     search condition CondicaoLocaliza(column of cmbLocalizaPor's index); ordered by name.
//   RetornaDados: auxiliary data (combo contents) when the window is shown, before the first list.
//   SetVisible: the grid's columns (AdicionaColuna of app/GeralListas.h on dbg) for the current QRY;
//     the base empties them before every call.
//   SetInsert / SetUpdate / SetDelete: the data page's values (and ChaveID) into SPI / SPU / SPD.
//   SetKey: ChaveID from SPI's key output.
//   SetFields: when QRY has rows, ChaveID from the current row and the row's fields onto the data page.
//   Foco: the focus on the first input control of the data page.
// - To validate, override tbtGravaClick and call Grava() only with valid fields. Grava() tells
//   whether the save succeeded, so a register that wraps it in its own transaction commits on true
//   and rolls back on false (the failure has already been shown).
// - Its files, registration and includes as every register (ufrmCad.h): AdicionaColuna and the pick
//   lists come from app/GeralListas.h, the validators from app/GeralValidacao.h.
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/ufrmCad.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

// The controls every register reaches.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace Ui {
class TfrmCad_SPComum;
}

namespace qrv::janelas {
// The caption of a picker that only locates: the first "Cadastro de " (any case) becomes
// "Localizar " when the caption contains "Cadastro de"; otherwise the caption as it is.
QString LegendaDeLocalizar(const QString& legenda);
}  // namespace qrv::janelas

class TfrmCad_SPComum : public TfrmCad, public qrv::janelas::IJanelaSelecao {
    Q_OBJECT
public:
    ~TfrmCad_SPComum() override;

    // Key of the current record; an opener may set it to start on a record. 64-bit, as a sale's key is.
    qint64 ChaveID = 0;
    // Used as a picker: the key the user handed back with OK (0 until then), the typed form of what
    // objLocal->Coringa carries.
    qint64 ChaveEscolhida() const override { return m_chaveEscolhida; }
    // Picker that only locates: no toolbar, no data page. Recomputed at show from the window's own code.
    bool Consulta = false;
    // Used as a picker: the OK button is shown and a save closes the window with the saved key.
    bool Secundaria = false;
    void DefineSecundaria(bool secundaria) override { Secundaria = secundaria; }
    void DefineConsulta(bool consulta) override { Consulta = consulta; }

    QTabWidget* PGC;
    QWidget* tbsLista;
    QWidget* tbsDados;
    QFrame* PNL;
    QLabel* Label1;
    QComboBox* cmbLocalizaPor;
    QLabel* Label2;
    QLineEdit* EdtTextoLocaliza;
    QAbstractButton* BtnLocaliza;
    QLabel* lblQtdResultado;
    QTableView* dbg;
    QFrame* pnlBaixo;
    QPushButton* btnOK;

    qrv::db::Query QRY;
    qrv::db::StoredProc SPI;
    qrv::db::StoredProc SPU;
    qrv::db::StoredProc SPD;

protected:
    explicit TfrmCad_SPComum(QWidget* parent = nullptr);

    // ---- The register's steps (empty here) ----
    virtual void MontaQry(bool /*PreencherCampos*/) {}
    virtual void RetornaDados() {}
    virtual void SetVisible() {}
    virtual void SetInsert() {}
    virtual void SetUpdate() {}
    virtual void SetDelete() {}
    virtual void SetKey() {}
    virtual void SetFields() {}
    virtual void Foco() {}

    // ---- Pieces of MontaQry ----
    // Whether the list holds only ChaveID: while inserting or altering, or when PreencherCampos.
    bool FiltraPelaChave(bool PreencherCampos) const;
    // " LIMIT n", except while locating (the search lists every match).
    QString LimiteDaLista(int n) const;
    // Whether the list is a search (Op l). A search, which may find most of the register, is then
    // read a page at a time: its statement ends with ModeloConsulta::kLimiteDaPagina and each row
    // carries kTotalDaLista. Any other list is read whole.
    bool LeBuscaPorPaginas();
    // The search condition on `coluna` with the typed text (accents and case ignored): it contains
    // the text anywhere, begins with it, or equals it with blanks around it ignored. The text is
    // bound to QRY as :TextoLocaliza, never written into the SQL.
    QString CondicaoLocaliza(const qrv::db::NameColumn& coluna, qrv::db::NameMatch modo = qrv::db::NameMatch::Contains);

    // Lays the register's Designer form onto the data page (AreaDosDados) and takes its caption.
    template <class Form>
    void MontaDados(Form& form) {
        QWidget* area = AreaDosDados();
        const QString nome = area->objectName();
        form.setupUi(area);
        AdotaDados(area, nome);
    }
    virtual QWidget* AreaDosDados() const = 0;

    // ---- The window's handlers ----
    void FormShow() override;
    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtCancelaClick() override;
    // Grava(); a register that validates overrides this and calls Grava() when the fields are valid.
    void tbtGravaClick() override;
    void tbtExcluiClick() override;
    virtual void btnOKClick();
    void btnLocalizaClick();
    void dbgDblClick();

    // The save: the insert or update procedure, the list reloaded on the saved record, state b, and a
    // picker closes with it. False when the procedure answered -1 or raised (already shown); the
    // record then stays on the data page in its state, to be corrected and saved again.
    bool Grava();
    bool RecusaDaGravacao(const QString& tentativa);

    // ---- What the two windows lay out differently ----
    // The data page is shown: its state by Op, then SetFields or Limpa, then Foco.
    virtual void MostraDados() = 0;
    // The record read-only, as after a save, a cancel or a delete.
    virtual void Visualizacao() = 0;
    // Right after the save's procedure step.
    virtual void AposProcedimentoDeGravar() {}

    // The data page: shown at once when active, else activated (its show runs MostraDados).
    void MostraPaginaDeDados();
    bool DadosAtivos() const;

    bool eventFilter(QObject* obj, QEvent* event) override;

    // The list query run again (restricted to ChaveID with PreencherCampos) and the grid refreshed.
    void ReabreLista(bool PreencherCampos);

private:
    void AdotaDados(QWidget* area, const QString& nome);
    void AplicaDireitosDaJanela();
    void MostraQuantidade();
    void MontaColunas();

    std::unique_ptr<Ui::TfrmCad_SPComum> ui;
    qint64 m_chaveEscolhida = 0;
};

#pragma once
// TfrmCad: base of every register window. Under the register toolbar ToolBar1 ("&Inclui", "&Altera",
// "&Cancela", "&Grava", "E&xclui") lies the register's own area, AreaDoCadastro(); the window keeps the
// operation state Op, which drives the toolbar, tests the toolbar buttons' operation codes against the
// user's rights when they are clicked, and empties its input controls with Limpa.
//
// Deriving:
// - Lay the register's controls into AreaDoCadastro(). With a Designer form whose root is a QWidget,
//   call MontaTela(ui) in the constructor: the form is set up on the area, its window title becomes the
//   caption and the window takes the form's size (plus the toolbar). This is done once per window: a
//   class deriving from a descendant that already did it places its controls where that one says.
// - Give the buttons their operation codes with qrv::ui::setTag (0, the default, is always allowed).
// - Override the button handlers (tbtIncluiClick, ...) and call these first: they only set state and
//   toolbar. After the inherited Inclui, Altera or Exclui, NaoInclui / NaoAltera / NaoExclui say whether
//   the user was refused (the message has already been shown).
// - Include what the window uses: app/Mensagens.h for the message boxes, app/Sessao.h for the user's
//   session, app/Local.h only for the rest of objLocal (rights, CriaForm, ...), and the theme headers
//   of the shared operations (app/GeralValidacao.h, app/GeralListas.h, ...; see app/Geral.h). Where
//   the window's files go and how it is registered: ufrmSimples.h.
//
// The window is designed with a single border, system menu and minimise icons, staying on top; an
// opener that shows it as an MDI child or as its own picker changes that.
#include "app/windows/ufrmSimples.h"

class QCloseEvent;
class QToolBar;
class QToolButton;

// The register's operation state.
enum class TOperacao {
    i,  // inserting a new record
    u,  // altering the selected record
    b,  // browsing, no edit under way
    d,  // deleting the selected record
    s,  // saved: only sets the toolbar after a save
    c,  // cancelled: sets the toolbar as i and u do
    l,  // locating: while a search query is built
};

class TfrmCad : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCad(QWidget* parent = nullptr);

    // Sets the state and the toolbar. i, u, b and d become Op; s, c and l leave Op as it is. Then b and s
    // enable "&Inclui", "&Altera" and "E&xclui"; i, u, c and l enable "&Cancela" and "&Grava"; d none.
    // A register may narrow the toolbar further (no record to alter) after calling this.
    virtual void Operacao(TOperacao op);

    // Empties the window's input controls: edits and memos are cleared (numeric edits then hold 0),
    // combo boxes show their first item (none when empty), radio groups (group boxes holding radio
    // buttons) check their first radio button, check boxes are unchecked. Lists, grids and date
    // pickers keep their state. With Area, only the controls inside it.
    void Limpa(QWidget* Area = nullptr);

    TOperacao Op = TOperacao::b;
    // Whether the last click on the matching button was refused for want of rights.
    bool NaoInclui = false;
    bool NaoAltera = false;
    bool NaoExclui = false;

    QToolBar* ToolBar1;
    QToolButton* tbtInclui;
    QToolButton* tbtAltera;
    QToolButton* tbtCancela;
    QToolButton* tbtGrava;
    QToolButton* tbtExclui;

protected:
    // Where the register lays out its own controls, under the toolbar; it has no layout of its own.
    QWidget* AreaDoCadastro() const { return m_area; }
    template <class Ui>
    void MontaTela(Ui& ui) {
        ui.setupUi(m_area);
        AdotaTela();
    }

    // State b once the window is shown.
    void FormShow() override;

    // Closing (Esc, the close box, "Fechar Todas", a picker's Cancel) in the middle of an insert or
    // change asks first, No the default; Yes cancels the edit and closes, No keeps the window as it is.
    bool FormCloseQuery() override;

    // "&Inclui", "&Altera", "E&xclui": the button's right is tested at every click; when allowed the
    // state becomes i, u or d, otherwise the refusal is shown and nothing else changes.
    virtual void tbtIncluiClick();
    virtual void tbtAlteraClick();
    virtual void tbtExcluiClick();
    // "&Cancela": state b. "&Grava": the toolbar as after b, Op unchanged (the descendant saves and
    // then sets Op itself).
    virtual void tbtCancelaClick();
    virtual void tbtGravaClick();

private:
    QToolButton* CriaBotao(const QString& nome, const QString& texto, const QString& dica);
    // Tests `botao`'s operation code; on refusal shows "Sem permissão para <acao> nesta janela!".
    // Returns whether the user was refused.
    bool Recusa(const QToolButton* botao, const QString& acao) const;
    void AdotaTela();

    QWidget* m_area;
};

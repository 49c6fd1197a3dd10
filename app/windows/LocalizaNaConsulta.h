#pragma once
// The base of the contract and sale search dialogs: a search option list, a search edit and a grid
// on the dialog's query qry. The dialog writes its query in Montaqry and calls MostraResultado; Enter
// or a double click on a grid with rows closes the dialog with OK, Esc cancels. On OK the opener
// reads the chosen row from qry (the grid's current row is the query's current row).
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/ui/GridColumnFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <optional>
#include <vector>

class TfrmLocalizaNaConsulta : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLocalizaNaConsulta(QWidget* parent = nullptr);
    ~TfrmLocalizaNaConsulta() override;

    // The grid takes the focus after a search with results; set at every show.
    bool FocalizaLista = true;

    // Enter in the search edit: runs the search (other windows may call it directly).
    virtual void EdtLocalizaKeyDown() { Montaqry(); }

    qrv::db::Query qry;
    QComboBox* cmbLocalizaPor = nullptr;
    QLineEdit* EdtLocaliza = nullptr;
    QTableView* dbg = nullptr;

protected:
    struct Coluna {
        const char* campo;
        QString titulo;
        int largura;
        qrv::ui::TFormatoColunaDbGrid formato = qrv::ui::TSemFormato;
    };

    // Binds the dialog's controls (after its setupUi): the grid to qry, Enter in the edit searches.
    void Liga(QComboBox* opcoes, QLineEdit* edit, QTableView* grade);
    // Writes and opens qry for the chosen option and the typed text.
    virtual void Montaqry() = 0;
    // After qry was opened: the grid shows `visiveis` under their titles (the other fields stay
    // hidden), also over a search that found nothing; with rows it takes the focus, without rows
    // `nenhum` is shown and the edit emptied and focused.
    void MostraResultado(const std::vector<Coluna>& visiveis, const QString& nenhum);
    // The typed text as a whole number; nullopt when it is none (nothing would match it).
    std::optional<int> NumeroDigitado() const;

    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;
};

/*
 * Drives a search dialog around one query. Liga must run before the first show, since FormShow
 * uses the edit it stores. Enter in the edit passes through eventFilter to the search, whose
 * Montaqry fills qry; MostraResultado then rebuilds the grid over it, and Enter or a double click
 * there closes the dialog while qry is still open for the opener.
 */
#include "app/windows/LocalizaNaConsulta.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/Teclas.h"

TfrmLocalizaNaConsulta::TfrmLocalizaNaConsulta(QWidget* parent) : TfrmSimples(parent), qry(DM->ADOConnection1) {}

// The grid's model reads qry, which goes before the dialog's widgets do.
TfrmLocalizaNaConsulta::~TfrmLocalizaNaConsulta() {
    // Still null when Liga was never called.
    if (dbg) dbg->setModel(nullptr);
}

void TfrmLocalizaNaConsulta::Liga(QComboBox* opcoes, QLineEdit* edit, QTableView* grade) {
    cmbLocalizaPor = opcoes;
    EdtLocaliza = edit;
    dbg = grade;
    cmbLocalizaPor->setCurrentIndex(0);
    qrv::ui::ligaGrade(*dbg, qry);
    dbg->installEventFilter(this);
    // A table view gets its mouse events on the viewport and its keys on itself, so both are
    // watched.
    dbg->viewport()->installEventFilter(this);
    EdtLocaliza->installEventFilter(this);
}

void TfrmLocalizaNaConsulta::FormShow() {
    TfrmSimples::FormShow();
    FocalizaLista = true;
    EdtLocaliza->setFocus();
}

// Blanks around the number are dropped: " 12 " gives 12, while "12a", an empty text or a value
// beyond int gives nullopt.
std::optional<int> TfrmLocalizaNaConsulta::NumeroDigitado() const {
    bool ok = false;
    const int n = EdtLocaliza->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void TfrmLocalizaNaConsulta::MostraResultado(const std::vector<Coluna>& visiveis, const QString& nenhum) {
    auto* modelo = qrv::ui::modeloDaGrade(*dbg);
    modelo->atualiza();
    modelo->limpaColunas();
    // An empty result keeps the titles too: a grid without columns would show the query's names.
    if (qry.isOpen())
        for (const Coluna& c : visiveis) AdicionaColuna(QLatin1String(c.campo), c.titulo, c.largura, dbg, c.formato);
    if (qry.isOpen() && !qry.isEmpty()) {
        dbg->selectRow(0);
        if (FocalizaLista) dbg->setFocus();
        return;
    }
    MSG_OK(nenhum);
    EdtLocaliza->clear();
    EdtLocaliza->setFocus();
}

bool TfrmLocalizaNaConsulta::eventFilter(QObject* obj, QEvent* event) {
    if (obj == EdtLocaliza && qrv::ui::ehEnter(event)) {
        qrv::runGuarded([this] { EdtLocalizaKeyDown(); });
        return true;
    }
    const bool duploClique = dbg && obj == dbg->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if (duploClique || (obj == dbg && qrv::ui::ehEnter(event))) {
        // Without rows the event is still consumed, so the dialog stays open.
        if (qry.isOpen() && !qry.isEmpty()) done(qrv::ui::mrOk);
        return true;
    }
    return TfrmSimples::eventFilter(obj, event);
}

/*
 * Fills combo boxes and lists from query rows, reads keys back from the chosen or ticked items,
 * adds columns to grids and joins an edit with a button into a search field. Most filling goes
 * through one shared loop, which stores the row's integer key in the item; CarregaCombo has its
 * own loop and stores texts alone. The reading functions first collect the wanted items and then
 * join their keys into one text. Signals are blocked while rows are added, so code that reacts to
 * a user's choice does not run. A grid needs its query model before it can receive columns.
 */
#include "app/GeralListas.h"

#include "app/GeralConsultas.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/OrdenacaoDeLista.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

using qrv::db::Query;
using qrv::ui::chave;
using qrv::ui::marcado;

namespace {

// Runs `adiciona` for every row of QRY (opened when closed), closing it afterwards when asked.
template <class Adiciona>
void percorre(Query& QRY, bool FecharQuery, Adiciona&& adiciona) {
    if (!QRY.isOpen()) QRY.open();
    for (QRY.first(); !QRY.eof(); QRY.next()) adiciona();
    // A caller that keeps the query open gets it back on its first row. If adiciona throws,
    // neither this nor the close is reached.
    QRY.first();
    if (FecharQuery) QRY.close();
}

int chaveDaLinha(const Query& QRY, const QString& CampoChave) { return QRY.asInteger(CampoChave); }

void preencheLista(const QString& CampoChave, const QString& CampoTexto, QListWidget* lista, Query& QRY,
                   bool FecharQuery, bool marcavel) {
    // Without this, setting the check state of items already in the list would emit a change
    // signal for each of them.
    const QSignalBlocker bloqueio(lista);
    // Stops repainting during the fill. It has to be switched on again on both ways out, hence the
    // catch that restores it and rethrows; otherwise a failed query would leave the list frozen.
    lista->setUpdatesEnabled(false);
    try {
        percorre(QRY, FecharQuery, [&] {
            // Passing the list to the constructor appends the item and makes the list its owner,
            // so there is no separate add and no delete.
            auto* item = new QListWidgetItem(QRY.asString(CampoTexto).trimmed(), lista);
            qrv::ui::defineChave(*item, chaveDaLinha(QRY, CampoChave));
            if (marcavel) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The box is drawn only once an item has a check state, so Unchecked is set
                // explicitly; a plain list box skips this and shows no boxes.
                item->setCheckState(Qt::Unchecked);
            }
        });
    } catch (...) {
        lista->setUpdatesEnabled(true);
        throw;
    }
    lista->setUpdatesEnabled(true);
}

// Works for list and tree items alike, as chave accepts both. Keys 3, 7 and 12 with ", " give "3,
// 7, 12"; no items give an empty text.
template <class Item>
QString junta(const QList<const Item*>& itens, const QString& delimitador) {
    QStringList chaves;
    for (const Item* item : itens) chaves << QString::number(chave(*item));
    return chaves.join(delimitador);
}

// A negative start counts as 0 and one past the end gives an empty result. The pointers still
// belong to the list and are valid only while its items exist.
QList<const QListWidgetItem*> itensDaLista(const QListWidget* lista, int desde, bool soMarcados) {
    QList<const QListWidgetItem*> itens;
    for (int i = std::max(desde, 0); i < lista->count(); ++i)
        if (!soMarcados || marcado(*lista->item(i))) itens << lista->item(i);
    return itens;
}

// Looks at top-level items only; child items are neither tested nor returned.
QList<const QTreeWidgetItem*> itensDaVista(const QTreeWidget* lista, int desde, bool soMarcados) {
    QList<const QTreeWidgetItem*> itens;
    for (int i = std::max(desde, 0); i < lista->topLevelItemCount(); ++i)
        if (!soMarcados || marcado(*lista->topLevelItem(i))) itens << lista->topLevelItem(i);
    return itens;
}

}  // namespace

void MontaCbb(const QString& TextoPadrao, const QString& CampoChave, const QString& CampoTexto,
              QComboBox* CBB, Query& QRY, bool FecharQuery) {
    // Filling a list is not a choice of the user: no change signal.
    const QSignalBlocker bloqueio(CBB);
    // Opened before the clear, so a query that fails to open leaves the earlier items in place.
    // MontaClb and MontaListBox keep the same order.
    if (!QRY.isOpen()) QRY.open();
    CBB->clear();
    if (!TextoPadrao.isEmpty()) CBB->addItem(TextoPadrao, 0);
    CBB->setUpdatesEnabled(false);
    try {
        percorre(QRY, FecharQuery, [&] { CBB->addItem(QRY.asString(CampoTexto).trimmed(), chaveDaLinha(QRY, CampoChave)); });
    } catch (...) {
        CBB->setUpdatesEnabled(true);
        throw;
    }
    CBB->setUpdatesEnabled(true);
    // Chooses the first item, which is TextoPadrao when one was given; the signals are still
    // blocked here.
    CBB->setCurrentIndex(CBB->count() > 0 ? 0 : -1);
}

void MontaClb(const QString& CampoChave, const QString& CampoTexto, QListWidget* CLB, Query& QRY,
              bool LimpaCheckListAntesAdicionar, bool FecharQuery) {
    if (!QRY.isOpen()) QRY.open();
    // Without the clear the new rows go after the existing items, which keep their ticks.
    if (LimpaCheckListAntesAdicionar) CLB->clear();
    preencheLista(CampoChave, CampoTexto, CLB, QRY, FecharQuery, true);
}

void MontaListBox(const QString& CampoChave, const QString& CampoTexto, QListWidget* LB, Query& QRY,
                  bool FecharQuery) {
    if (!QRY.isOpen()) QRY.open();
    LB->clear();
    preencheLista(CampoChave, CampoTexto, LB, QRY, FecharQuery, false);
}

void MontaCbbDaConsulta(QComboBox* CBB, const QString& Comando, const QString& CampoChave, const QString& CampoTexto,
                        const QString& TextoPadrao, int Selecionada, const QVariantMap& Parametros) {
    const std::unique_ptr<Query> q = NovaQuery(Comando, Parametros);
    // The query is local to this function, so it is closed as soon as the box is filled.
    MontaCbb(TextoPadrao, CampoChave, CampoTexto, CBB, *q, true);
    // The blocker inside MontaCbb ended with that call, so the choice below needs its own.
    const QSignalBlocker bloqueio(CBB);
    CBB->setCurrentIndex(RetornaIndexComboBox(CBB, Selecionada));
}

// The items carry no key, so CbbChave and the key searches are not meant for a box filled here.
// The loop neither opens nor rewinds the query: it counts on NovaQuery handing it over open and on
// its first row.
void CarregaCombo(QComboBox* CB, const QString& Comando, const QString& Campo, bool Todos,
                  const QVariantMap& Parametros) {
    const std::unique_ptr<Query> q = NovaQuery(Comando, Parametros);
    const QSignalBlocker bloqueio(CB);
    CB->clear();
    if (Todos) CB->addItem(QStringLiteral("TODOS"));
    for (; !q->eof(); q->next()) CB->addItem(q->asString(Campo));
    // Adding the first item to an empty box makes it current, so the choice has to be removed at
    // the end.
    CB->setCurrentIndex(-1);
}

// Keeps two cases apart: -1 means nothing is chosen, while 0 is the key of the default text added
// by MontaCbb.
int CbbChave(const QComboBox* CBB) {
    const int i = CBB->currentIndex();
    return i < 0 ? -1 : chave(*CBB, i);
}

QString CbbChaveStr(const QComboBox* CBB) { return QString::number(CbbChave(CBB)); }

// A record whose key is not in the list (a contract without type, a bank no longer listed) shows
// nothing chosen and saves no key, instead of taking the first item; a caller that wants an item in
// that case chooses it itself.
int RetornaIndexComboBox(const QComboBox* CBB, int ItemID) { return CbbIndiceDoObjeto(CBB, ItemID); }

// The first match wins, so with a default text in the box a search for key 0 finds that text
// before any row with key 0.
int CbbIndiceDoObjeto(const QComboBox* CBB, int ID) {
    for (int i = 0; i < CBB->count(); ++i)
        if (chave(*CBB, i) == ID) return i;
    return -1;
}

QString ChavesClb(const QListWidget* CLB) {
    return junta(itensDaLista(CLB, 0, true), QStringLiteral(", "));
}

QString ChavesLsv(const QTreeWidget* LSV) {
    return junta(itensDaVista(LSV, 0, true), QStringLiteral(", "));
}

// With Indice 0 and two of three items ticked, keys 3 and 7 with texts Norte and Sul, the four
// lines are "3, 7", "Norte, Sul", "0" and "'Norte', 'Sul'".
QStringList RetornaValoresCheckList(const QListWidget* clb, int Indice) {
    const auto marcados = itensDaLista(clb, Indice, true);
    QStringList textos, citados;
    for (const QListWidgetItem* item : marcados) {
        textos << item->text();
        citados << '\'' + item->text() + '\'';
    }
    const bool todosOuNenhum = marcados.isEmpty() || marcados.size() == clb->count();
    return {junta(marcados, QStringLiteral(", ")), textos.join(QStringLiteral(", ")),
            todosOuNenhum ? QStringLiteral("1") : QStringLiteral("0"), citados.join(QStringLiteral(", "))};
}

// With flVerificaSeMarcado false the ticks are ignored and the keys of all top-level items from
// Indice on are joined.
QString RetornaValoresListView(const QTreeWidget* lsv, int Indice, bool flVerificaSeMarcado,
                               const QString& Delimitador) {
    return junta(itensDaVista(lsv, Indice, flVerificaSeMarcado), Delimitador);
}

// The title must match exactly, including case; the first of two equal titles is returned.
int ListView_GetColumnIndex(const QTreeWidget* LSV, const QString& ColumnCaption) {
    const QTreeWidgetItem* cabecalho = LSV->headerItem();
    for (int i = 0; cabecalho && i < LSV->columnCount(); ++i)
        if (cabecalho->text(i) == ColumnCaption) return i;
    return -1;
}

namespace {

// The width a date or time column needs for its value and its title in the grid's own fonts: the
// widths the registers give were measured for a narrower font, and a cut date reads wrong.
int larguraDeData(const QTableView& grade, const QString& titulo, TFormatoColunaDbGrid formato) {
    QString modelo;
    if (formato == TDateColumn) modelo = QStringLiteral("00/00/0000");
    else if (formato == TDateTimeColumn) modelo = QStringLiteral("00/00/0000 00:00");
    else if (formato == TTimeColumn) modelo = QStringLiteral("00:00");
    else return 0;
    const QStyle* estilo = grade.style();
    // Room on both sides of the text plus 4 spare pixels: a style margin of 2 gives 2 * (2 + 1) +
    // 4 = 10.
    const int margemDaCelula = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1) + 4;
    QFont fonteDoTitulo = grade.horizontalHeader()->font();
    // Bold text is usually wider, so a width measured in bold also fits when the header draws the
    // title in bold.
    fonteDoTitulo.setBold(true);
    const int margemDoTitulo = 2 * estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grade) + 4;
    return std::max(grade.fontMetrics().horizontalAdvance(modelo) + margemDaCelula,
                    QFontMetrics(fonteDoTitulo).horizontalAdvance(titulo) + margemDoTitulo);
}

}  // namespace

void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid,
                    TFormatoColunaDbGrid Formato) {
    qrv::ui::ModeloConsulta* modelo = Grid ? qrv::ui::modeloDaGrade(*Grid) : nullptr;
    // Catches a null grid as well as an unbound one; the message names the field, so the failing
    // call can be found.
    if (!modelo) throw qrv::db::DbError(QStringLiteral("A grade não está ligada a uma consulta: ") + Campo);
    // Tamanho acts as a minimum for dates and times: 60 given and 82 needed yields 82.
    const int largura = std::max(Tamanho, larguraDeData(*Grid, Titulo, Formato));
    const int coluna = modelo->adicionaColuna(Campo, Titulo, largura, Formato);
    Grid->setColumnWidth(coluna, largura);
}

void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid, int TipoFormato) {
    // Takes the formats from TFloatColumn to TBooleanColumn as one unbroken run; any other number
    // becomes TSemFormato, so a format added outside that run would lose its formatting here.
    const bool conhecido = TipoFormato >= TFloatColumn && TipoFormato <= TBooleanColumn;
    AdicionaColuna(Campo, Titulo, Tamanho, Grid,
                   conhecido ? static_cast<TFormatoColunaDbGrid>(TipoFormato) : TSemFormato);
}

void ListViewColumnClick(QTreeWidget* ListView, int Column) {
    if (ListView) qrv::ui::ordenaPelaColuna(*ListView, Column);
}

// ---- Search field ------------------------------------------------------------------------------------

namespace {

// This is real text in the edit, not a placeholder: FocusIn puts it there and FocusOut recognises
// it by comparison, so both must use this constant.
const QString kTextoPesquisa = QStringLiteral("Pressione Enter para pesquisar...");

// Enter, focus and size handling of an edit turned into a search field.
class CampoDePesquisa : public QObject {
public:
    // The edit is the parent, so the filter is deleted together with it.
    CampoDePesquisa(QLineEdit* edit, QAbstractButton* botao) : QObject(edit), m_edit(edit), m_botao(botao) {}

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != m_edit) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (m_edit->text().isEmpty()) m_edit->setText(kTextoPesquisa);
            break;
        case QEvent::FocusOut:
            if (m_edit->text() == kTextoPesquisa) m_edit->clear();
            break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // With the button disabled, Enter is left to the edit's normal handling.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_botao->isEnabled()) {
                m_botao->click();
                // Consumes the key, so the edit does not process the same Enter a second time.
                return true;
            }
            break;
        }
        case QEvent::Resize: posiciona(); break;
        default: break;
        }
        return false;
    }

    void posiciona() {
        const QRect area = m_edit->contentsRect();
        // QRect::right() is the last pixel inside, hence the + 1. With contents from x 2 and width
        // 196, right() is 197 and the button starts at 173. The width of 25 must equal the right
        // text margin set in BtnEdit.
        m_botao->setGeometry(area.right() + 1 - 25, area.top(), 25, area.height());
    }

private:
    QLineEdit* m_edit;
    QAbstractButton* m_botao;
};

}  // namespace

void BtnEdit(QLineEdit* Edit, QAbstractButton* Botao) {
    // A button laid right after the edit (one pixel over it) gives its width to the edit.
    if (Botao->parentWidget() == Edit->parentWidget() && Edit->x() + Edit->width() == Botao->x() + 1)
        Edit->resize(Edit->width() + Botao->width(), Edit->height());
    // Created after the possible resize and while the edit and the button may still be siblings;
    // the position test above compares their coordinates and would mean nothing once the button is
    // a child of the edit.
    auto* campo = new CampoDePesquisa(Edit, Botao);
    Edit->installEventFilter(campo);
    // setParent hides the button and makes its coordinates relative to the edit, hence the placing
    // and the show() at the end.
    Botao->setParent(Edit);
    Botao->setToolTip(QStringLiteral("Pesquisar..."));
    Botao->setCursor(Qt::ArrowCursor);
    // Keeps typed text from running underneath the button.
    Edit->setTextMargins(0, 0, 25, 0);
    // The filter only reacts to later resizes, so the first placement is done by hand.
    campo->posiciona();
    Botao->show();
}

/*
 * Shows the recorded events of the invoices in idFaturas as one read-only list and lets the user
 * sort it by a click on a column header. On show, the keys become an IN list that is put into a
 * six-part UNION, and each row read becomes a tree item of twelve text cells, coloured by its kind
 * of event. Sorting never goes back to the database: it parses and compares the cell texts, so the
 * formats used to fill the cells and those used to read them back must stay the same. The last
 * sorted column and its direction are shared by all instances of the window, while idFaturas must
 * be set before the window is shown.
 */
#include "billing/ufrmHistoricoFaturaAdm.h"

#include "ui_ufrmHistoricoFaturaAdm.h"

#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "records/cntFatura.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/ui/ItemComChave.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <algorithm>

QRV_REGISTRA_JANELA(TfrmHistoricoFaturaAdm)

namespace {

// How the cells of a column are compared: as collated text or as a moment in time parsed back from
// the cell.
enum class TipoDeOrdem { Texto, Data };
// Indexed by the list's column number, so it must follow the order of the cells built in
// MontaEventos. Columns 0, 5 and 7 hold dates; compared as text, "02/01/2025" would come before
// "15/12/2024".
const TipoDeOrdem kTipoDaColuna[] = {TipoDeOrdem::Data, TipoDeOrdem::Texto, TipoDeOrdem::Texto, TipoDeOrdem::Texto,
                                     TipoDeOrdem::Texto, TipoDeOrdem::Data,  TipoDeOrdem::Texto, TipoDeOrdem::Data,
                                     TipoDeOrdem::Texto, TipoDeOrdem::Texto, TipoDeOrdem::Texto, TipoDeOrdem::Texto};

// The sort of the list lasts from one opening of the window to the next.
int s_ultimaColuna = 0;
// With these starting values the first click on column 0 already counts as a repeated click and
// sorts it descending.
bool s_ascendente = true;

// The six sources of the history, each for the invoices of the IN list %1.
const char* const kHistorico =
    "SELECT B.idBak, B.dtSeguranca, B.cdReferencia, "
    "CASE B.cdOperacao WHEN 'I' THEN 'INCLUSÃO' WHEN 'U' THEN 'ALTERAÇÃO' WHEN 'D' THEN 'EXCLUSAO' END AS cdOperacao, "
    "UPPER(B.nmUsuarioSeguranca) AS nmLogin, B.nmUsuarioDoLogin, B.dtVencimento, B.dtPago, B.vlFatura, B.vlPago, "
    "B.UsuarioBaixa, B.FilialBaixa, B.UsuarioAudita, B.idFatura, B.cdContrato, B.idContrato "
    "FROM vwCntFaturaBAK B WHERE B.idFatura IN (%1) "
    "UNION "
    "SELECT BR.idBoletosRecebidos, BR.dtSeguranca, F.cdReferencia, 'CORBAN', U.nmLogin, U.nmUsuario, F.dtVencimento, "
    "BR.dtRecebimento, F.vlFatura, F.vlPago, U.nmUsuario, FI.nmFilial, UA.nmUsuario, F.idFatura, C.cdContrato, F.idContrato "
    "FROM cntBoletosRecebidos BR INNER JOIN cntFatura F ON F.idFatura = BR.idFatura "
    "INNER JOIN vwUsuario U ON U.idUsuario = BR.idUsuario INNER JOIN tbgFilial FI ON FI.idFilial = BR.idFilial "
    "LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita LEFT JOIN cntContrato C ON C.idContrato = F.idContrato "
    "WHERE F.idFatura IN (%1) "
    "UNION "
    "SELECT BP.idBoletoArquivoRetorno, BP.dtProcessamentoRetorno, F.cdReferencia, 'PROC. BOLETO', U.nmLogin, U.nmUsuario, "
    "F.dtVencimento, BP.dtPagoRetorno, F.vlFatura, BP.vlLiquidoRetorno, '-', '-', UA.nmUsuario, F.idFatura, C.cdContrato, "
    "F.idContrato "
    "FROM vwBoleto BP INNER JOIN cntFatura F ON F.idFatura = BP.idFatura "
    "INNER JOIN vwUsuario U ON U.idUsuario = BP.idUsuarioProcessa "
    "LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita LEFT JOIN cntContrato C ON C.idContrato = F.idContrato "
    "WHERE BP.flBoletoPago = 1 AND F.idFatura IN (%1) "
    "UNION "
    "SELECT BP.idDebitoArquivoRetorno, BP.dtProcessamentoRetorno, F.cdReferencia, 'PROC. DEBITO', U.nmLogin, U.nmUsuario, "
    "F.dtVencimento, BP.dtPagoRetorno, F.vlFatura, BP.vlLiquidoRetorno, '-', '-', UA.nmUsuario, F.idFatura, C.cdContrato, "
    "F.idContrato "
    "FROM vwDebito BP INNER JOIN cntFatura F ON F.idFatura = BP.idFatura "
    "INNER JOIN vwUsuario U ON U.idUsuario = BP.idUsuarioProcessa "
    "LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita LEFT JOIN cntContrato C ON C.idContrato = F.idContrato "
    "WHERE BP.flDebitoPago = 1 AND F.idFatura IN (%1) "
    "UNION "
    "SELECT BP.idRecorrenciaTransacao, BP.dtGerado, F.cdReferencia, 'PROC. RECORRENCIA', BP.nmLogin, BP.nmUsuario, "
    "F.dtVencimento, BP.dtTransacao, F.vlFatura, BP.vlRecorrencia, '-', '-', UA.nmUsuario, F.idFatura, C.cdContrato, "
    "F.idContrato "
    "FROM vwRecorrencia BP INNER JOIN cntFatura F ON F.idFatura = BP.idFatura "
    "LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita LEFT JOIN cntContrato C ON C.idContrato = F.idContrato "
    "WHERE BP.flRecorrenciaPago = 1 AND F.idFatura IN (%1) "
    "UNION "
    "SELECT BP.idVendaDiretaTransacao, BP.dtGerado, F.cdReferencia, 'PROC. VEND.DIRETA', BP.nmLogin, BP.nmUsuario, "
    "F.dtVencimento, BP.dtTransacao, F.vlFatura, BP.vlVendaDireta, '-', '-', UA.nmUsuario, F.idFatura, C.cdContrato, "
    "F.idContrato "
    "FROM vwVendaDireta BP INNER JOIN cntFatura F ON F.idFatura = BP.idFatura "
    "LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita LEFT JOIN cntContrato C ON C.idContrato = F.idContrato "
    "WHERE BP.flVendaDiretaPago = 1 AND F.idFatura IN (%1) "
    "ORDER BY idFatura, dtSeguranca";

// A date column as the list shows it ("" for Null).
QString dataDaColuna(const qrv::db::Query& q, const char* coluna, const char* formato) {
    // The formats passed in must be ones that comoData can parse, or the column loses its date
    // order.
    return q.isNull(QLatin1String(coluna)) ? QString() : q.asDateTime(QLatin1String(coluna)).toString(QLatin1String(formato));
}

// Tries the format with minutes first and falls back to the bare date at midnight, so "05/03/2024"
// becomes 05/03/2024 00:00. Empty or malformed text fails both and gives an invalid QDateTime,
// which the caller has to test.
QDateTime comoData(const QString& texto) {
    QDateTime d = QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    return d;
}

// -1, 0 or 1 for two cells of a column of the given kind (a text that is not a date counts as 0).
int compara(const QString& a, const QString& b, TipoDeOrdem tipo) {
    if (tipo == TipoDeOrdem::Data) {
        const QDateTime da = comoData(a), db = comoData(b);
        // The 0 for a cell without a date is the epoch, 1 January 1970 UTC. Blank dates therefore
        // come before later ones in ascending order, and two blanks compare equal.
        const qint64 va = da.isValid() ? da.toMSecsSinceEpoch() : 0, vb = db.isValid() ? db.toMSecsSinceEpoch() : 0;
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
    // Text without regard to case, in Brazilian Portuguese order (accented letters beside their base).
    static const QCollator ordem = [] {
        // Built once, at the first text comparison, and reused by every later one, since a sort
        // calls this function many times.
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // QCollator promises only the sign of its result, so it is reduced to -1, 0 or 1 below.
    const int c = ordem.compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Copies the controls made by setupUi into the public pointers, which are valid only after that
// call, and then wires up the header and the focus handling.
TfrmHistoricoFaturaAdm::TfrmHistoricoFaturaAdm(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmHistoricoFaturaAdm>()) {
    ui->setupUi(this);
    LabelHistorico = ui->LabelHistorico;
    lblCodigo = ui->lblCodigo;
    LSV = ui->LSV;
    const int larguras[] = {110, 70, 90, 170, 130, 80, 90, 110, 90, 150, 120, 150};
    // The 12 columns must exist in the .ui file. The same count is used by kTipoDaColuna, the
    // guard in LSVColumnClick and the cells of each item, so a new column has to be added to all
    // of them.
    for (int i = 0; i < 12; ++i) LSV->setColumnWidth(i, larguras[i]);
    // A header emits sectionClicked only while its sections are clickable, so without this the
    // sort could not be reached.
    LSV->header()->setSectionsClickable(true);
    connect(LSV->header(), &QHeaderView::sectionClicked, this, qrv::guarded([this](int c) { LSVColumnClick(c); }));
    LSV->installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TfrmHistoricoFaturaAdm::~TfrmHistoricoFaturaAdm() = default;

// The history is read at each show, so an opener that changes idFaturas afterwards must call
// MontaEventos itself.
void TfrmHistoricoFaturaAdm::FormShow() {
    TfrmSimples::FormShow();
    MontaEventos();
}

void TfrmHistoricoFaturaAdm::MontaEventos() {
    // Cleared before the early return, so that an empty idFaturas does not leave the rows of an
    // earlier reading on screen.
    LSV->clear();
    const QString chaves = qrv::registros::faturas::ListaDeChaves(qrv::registros::faturas::ChavesDeFaturas(idFaturas));
    if (chaves.isEmpty()) return;  // no invoice, no history
    qrv::db::Query q(DM->ADOConnection1);
    // The single arg() fills all six %1 markers, because QString::arg replaces every occurrence of
    // the lowest-numbered one. fromUtf8 keeps the accents of 'INCLUSÃO' and 'ALTERAÇÃO'.
    q.setSql(QString::fromUtf8(kHistorico).arg(chaves));
    objLocal->SalvaTextoSQL(q, QStringLiteral("HistoricoFaturas.SQL"));
    q.open();
    QList<QTreeWidgetItem*> linhas;
    for (; !q.eof(); q.next()) {
        // Reads from the row the query stands on, so it can be used only before q.next(). A UNION
        // takes its column names from the first SELECT, which is why names such as
        // "nmUsuarioDoLogin" work for rows of all six sources.
        const auto texto = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
        const QString tipo = texto("cdOperacao");
        auto* item = new QTreeWidgetItem(QStringList{
            dataDaColuna(q, "dtSeguranca", "dd/MM/yyyy hh:mm"),
            texto("cdReferencia"), texto("nmLogin"), texto("nmUsuarioDoLogin"), tipo,
            dataDaColuna(q, "dtVencimento", "dd/MM/yyyy"),
            ISNULL_Float_ToStr(q.value(QStringLiteral("vlFatura")), QStringLiteral("%m"), {}),
            dataDaColuna(q, "dtPago", "dd/MM/yyyy hh:mm"),
            ISNULL_Float_ToStr(q.value(QStringLiteral("vlPago")), QStringLiteral("%m"), {}), texto("UsuarioBaixa"),
            texto("FilialBaixa"), texto("UsuarioAudita")});
        // For rows that do not come from the change copy, idBak holds the key of their own source,
        // such as idBoletosRecebidos. The same number can thus stand for events of different
        // sources.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idBak")));
        // Payments that came in from outside in blue, receipts at correspondent points in green.
        static const QStringList kProcessados = {QStringLiteral("PROC. BOLETO"), QStringLiteral("PROC. DEBITO"),
                                                 QStringLiteral("PROC. RECORRENCIA"), QStringLiteral("PROC. VEND.DIRETA")};
        // Stays invalid for insertions, changes and deletions, which keep the list's default text
        // colour.
        QColor cor;
        if (kProcessados.contains(tipo, Qt::CaseInsensitive))
            cor = Qt::blue;
        else if (tipo == QLatin1String("CORBAN"))
            cor = Qt::darkGreen;
        if (cor.isValid())
            for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, cor);
        linhas << item;
    }
    // The tree takes ownership of the items here; until then only this local list holds them.
    LSV->addTopLevelItems(linhas);
}

// Takes all items out of the tree, sorts the pointers and puts them back, so the keys and colours
// stay with their rows.
void TfrmHistoricoFaturaAdm::LSVColumnClick(int coluna) {
    // Protects the lookup in kTipoDaColuna, which has exactly 12 entries.
    if (coluna < 0 || coluna >= 12) return;
    // Only a repeated click turns the direction round. After a descending sort of column 3, a
    // click on column 5 sorts that one descending too.
    if (coluna == s_ultimaColuna) s_ascendente = !s_ascendente;
    s_ultimaColuna = coluna;
    const TipoDeOrdem tipo = kTipoDaColuna[coluna];
    // takeTopLevelItem hands over each item without deleting it, so every item in this list must
    // go back into the tree or it leaks.
    QList<QTreeWidgetItem*> linhas;
    while (LSV->topLevelItemCount() > 0) linhas << LSV->takeTopLevelItem(0);
    const bool ascendente = s_ascendente;
    // The stable sort keeps equal rows in their previous order: sorting by date and then by user
    // leaves each user's rows in date order. Both directions use a strict comparison, as
    // std::stable_sort requires, so equal cells return false either way.
    std::stable_sort(linhas.begin(), linhas.end(), [=](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int c = compara(a->text(coluna), b->text(coluna), tipo);
        return ascendente ? c < 0 : c > 0;
    });
    LSV->addTopLevelItems(linhas);
}

bool TfrmHistoricoFaturaAdm::eventFilter(QObject* obj, QEvent* event) {
    // Entering the list focuses its selected row, or selects the first one when none is.
    if (obj == LSV && event->type() == QEvent::FocusIn && LSV->topLevelItemCount() > 0) {
        QTreeWidgetItem* atual = LSV->selectedItems().isEmpty() ? LSV->topLevelItem(0) : LSV->selectedItems().first();
        LSV->setCurrentItem(atual);
        atual->setSelected(true);
    }
    // The event is not swallowed here; the base class decides whether it goes on to the list.
    return TfrmSimples::eventFilter(obj, event);
}

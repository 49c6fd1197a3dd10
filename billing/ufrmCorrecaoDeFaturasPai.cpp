/*
 * Shared machinery for windows that act on the invoices of a picked contract or sale.
 * BtnOutroContratoClick runs the locator, stores the keys and the kind of search, then reads the
 * header through MontaQry and the list through the derived MontaFaturas. Derived reads build their
 * SQL on OrigemDasFaturas, which depends on that same state, and add rows with AdicionaFatura.
 * AplicaNasMarcadas later takes the ticked rows and commits the whole run or none of it. The
 * control pointers are null until Liga is called, so that call must come before the window is
 * shown.
 */
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMdiSubWindow>

namespace {

// The null test comes first so that an unpaid invoice gets an empty payment date instead of a
// converted null.
QString DataDaFatura(const QVariant& v, const char* formato) {
    return v.isNull() ? QString() : ISNULL_DateTime_ToStr(qrv::db::sqlDateTime(v), QLatin1String(formato), QString());
}

}  // namespace

// Both queries are tied to the data module's connection here, so DM must exist before a window of
// this kind is created.
TfrmCorrecaoDeFaturasPai::TfrmCorrecaoDeFaturasPai(QWidget* parent)
    : TfrmSimples(parent), Qry(DM->ADOConnection1), qryFaturas(DM->ADOConnection1) {}

TfrmCorrecaoDeFaturasPai::~TfrmCorrecaoDeFaturasPai() = default;

// To be called once per window: a second call would connect the buttons again, and each click
// would then run its handler twice.
void TfrmCorrecaoDeFaturasPai::Liga(QTreeWidget* lista, QCheckBox* marcaTodos, QPushButton* outroContrato,
                                     QLabel* contrato, QLabel* titular, QLabel* filial) {
    LsvFaturas = lista;
    ChbMarcaDesmarcaTodos = marcaTodos;
    BtnOutroContrato = outroContrato;
    lblContrato = contrato;
    lblTitular = titular;
    lblFilial = filial;
    LsvFaturas->setRootIsDecorated(false);
    LsvFaturas->setSelectionBehavior(QAbstractItemView::SelectRows);
    LsvFaturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LsvFaturas->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LsvFaturas->installEventFilter(this);
    connect(ChbMarcaDesmarcaTodos, &QCheckBox::clicked, this, qrv::guarded([this] { ChbMarcaDesmarcaTodosClick(); }));
    connect(BtnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { BtnOutroContratoClick(); }));
}

void TfrmCorrecaoDeFaturasPai::FormShow() {
    TfrmSimples::FormShow();
    // The move applies only when the parent is an MDI frame; with another parent, or none, the
    // cast gives null and the position is left alone.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, 0);
    if (LocalizaAoMostrar) BtnOutroContratoClick();
}

bool TfrmCorrecaoDeFaturasPai::BtnOutroContratoClick() {
    TfrmLocalizaQuorvanel localiza;
    // OK alone isn't enough: a locator whose query is closed or empty is treated like a cancel.
    // isOpen is tested before isEmpty, so a closed query is never asked for its rows.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk || !localiza.qry.isOpen() || localiza.qry.isEmpty()) {
        // A cancelled locator leaves no contract: the header and the list are emptied, so no action
        // runs on the rows of a contract no longer shown.
        Qry.close();
        qryFaturas.close();
        idContrato = 0;
        idVenda = 0;
        LimpaFaturas();
        lblContrato->clear();
        lblTitular->clear();
        lblFilial->clear();
        DepoisDeOutroContrato();
        return false;
    }
    // The kind and the keys are copied before the two reads, which choose their joins and
    // parameters from them. They also have to outlive localiza, which is destroyed on return.
    pesquisaManutencao = localiza.TipoEscolhido() == TfrmLocalizaQuorvanel::Manutencao;
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    MontaQry();
    MontaFaturas();
    DepoisDeOutroContrato();
    return true;
}

// The SQL is assembled in pieces. For a sale the second piece starts with a comma because it
// continues the column list before giving its own FROM; for maintenance it is only the FROM. Both
// kinds name the contract C, so the joins to holder and branch are shared. A sale without a
// contract finds no row through the inner join, and the three labels become empty.
void TfrmCorrecaoDeFaturasPai::MontaQry() {
    Qry.clear();
    Qry.add(QStringLiteral("SELECT C.idContrato, C.cdContrato, P.nmPessoa, FI.nmFilial"));
    if (pesquisaManutencao) {
        Qry.add(QStringLiteral("FROM qrvContrato C"));
    } else {
        Qry.add(QStringLiteral(", V.dtVenda, V.cdVenda, V.idVenda FROM qrvVenda V "
                               "INNER JOIN qrvContrato C ON C.idContrato = V.idContrato"));
    }
    Qry.add(QStringLiteral("INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                           "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial"));
    if (pesquisaManutencao) Qry.add(QStringLiteral("WHERE C.idContrato = :c")).bind(QStringLiteral("c"), idContrato);
    else Qry.add(QStringLiteral("WHERE V.idVenda = :v")).bind(QStringLiteral("v"), idVenda);
    Qry.open();
    lblContrato->setText(Qry.isEmpty() ? QString() : Qry.asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(Qry.isEmpty() ? QString() : Qry.asString(QStringLiteral("nmPessoa")).trimmed());
    lblFilial->setText(Qry.isEmpty() ? QString() : Qry.asString(QStringLiteral("nmFilial")).trimmed());
}

// The text returned already contains WHERE, so callers must continue with AND. The key is bound on
// q as a side effect, so q has to be cleared before this call, not after it. `vendaComContrato`
// has no effect on maintenance, where the contract is always inner-joined.
QString TfrmCorrecaoDeFaturasPai::OrigemDasFaturas(qrv::db::Query& q, const QString& juncoes,
                                                   bool vendaComContrato) const {
    if (pesquisaManutencao) {
        q.bind(QStringLiteral("contrato"), idContrato);
        return QStringLiteral("FROM vwFaturaComAcordoQuorvanel F INNER JOIN qrvContrato C ON C.idContrato = F.ID %1 "
                              "WHERE F.ID = :contrato")
            .arg(juncoes);
    }
    q.bind(QStringLiteral("venda"), idVenda);
    // `juncoes` goes in after the joins to V and C, so it may refer to both. The two-argument arg
    // fills %1 and %2 in one pass, which leaves a percent sign inside `juncoes` untouched.
    return QStringLiteral("FROM cntFatura F INNER JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura "
                          "INNER JOIN qrvVenda V ON V.idVenda = FV.idVenda "
                          "%1 JOIN qrvContrato C ON C.idContrato = V.idContrato %2 WHERE V.idVenda = :venda")
        .arg(vendaComContrato ? QStringLiteral("INNER") : QStringLiteral("LEFT"), juncoes);
}

void TfrmCorrecaoDeFaturasPai::LimpaFaturas() { LsvFaturas->clear(); }

// Column positions are relied on elsewhere: DescreveFatura reads 0 and 1, and the amounts in 3 and
// 4 are right-aligned below. The common columns take 0 to 5, so the first of `extras` lands in
// column 6; new common columns would shift those of the derived windows.
QTreeWidgetItem* TfrmCorrecaoDeFaturasPai::AdicionaFatura(const qrv::db::Query& q, const QStringList& extras) {
    QStringList textos{q.asString(QStringLiteral("cdReferencia")).trimmed(),
                       DataDaFatura(q.value(QStringLiteral("dtVencimento")), "dd/MM/yyyy"),
                       DataDaFatura(q.value(QStringLiteral("dtPago")), "dd/MM/yyyy hh:mm"),
                       ISNULL_Float_ToStr(q.value(QStringLiteral("vlFatura")), QStringLiteral("%m"), QString()),
                       ISNULL_Float_ToStr(q.value(QStringLiteral("vlPago")), QStringLiteral("%m"), QString()),
                       q.isNull(QStringLiteral("idAcordo")) ? QStringLiteral("Não") : QStringLiteral("Sim")};
    textos << extras;
    auto* item = new QTreeWidgetItem(LsvFaturas, textos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // This key is what an action reads back from the row to know which invoice to change.
    qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idFatura")));
    for (int c = 3; c <= 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString TfrmCorrecaoDeFaturasPai::DescreveFatura(const QTreeWidgetItem& linha) {
    return QStringLiteral("Fatura %1 com vencimento em %2.").arg(linha.text(0), linha.text(1));
}

// With nothing ticked the loop does nothing, the empty transaction is committed and the result is
// true, so callers should check for ticked rows first. `acao` must not clear or refill the list,
// because the loop and the messages still use pointers to its rows.
bool TfrmCorrecaoDeFaturasPai::AplicaNasMarcadas(const std::function<int(QTreeWidgetItem&)>& acao,
                                                 const QString& recusa) {
    qrv::db::Connection& con = DM->ADOConnection1;
    QTreeWidgetItem* atual = nullptr;
    qrv::db::Transaction transacao(con);
    try {
        for (QTreeWidgetItem* linha : qrv::ui::marcados(*LsvFaturas)) {
            atual = linha;
            if (acao(*linha) == -1) {
                // The rollback is evaluated as an argument, so it has finished before the message
                // box opens and the transaction isn't held while the user reads.
                MSG_OK(transacao.rollbackAndTell(recusa + QLatin1Char('\r') + DescreveFatura(*linha) + QLatin1Char('\r') +
                                                 m_nadaGravado),
                       true);
                return false;
            }
        }
        // Inside the try, so a commit that throws is reported and returns false like a failing
        // row.
        transacao.commit();
        return true;
    } catch (const std::exception& e) {
        // atual is still null if the exception came before the first row; the message then names
        // no invoice.
        MSG_OK(QStringLiteral("Erro: ") +
                   transacao.rollbackAndTell(QString::fromUtf8(e.what()) + QLatin1Char('\r') +
                                             (atual ? DescreveFatura(*atual) + QLatin1Char('\r') : QString()) + m_nadaGravado),
               true);
        return false;
    }
}

void TfrmCorrecaoDeFaturasPai::ChbMarcaDesmarcaTodosClick() {
    // Rows are set to the box's state, not flipped: if one of two rows is ticked, ticking the box
    // leaves both ticked.
    const Qt::CheckState estado = ChbMarcaDesmarcaTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < LsvFaturas->topLevelItemCount(); ++i) LsvFaturas->topLevelItem(i)->setCheckState(0, estado);
}

bool TfrmCorrecaoDeFaturasPai::eventFilter(QObject* obj, QEvent* event) {
    // Space ticks or unticks the row the clerk is on, whichever of its columns was clicked (the tick
    // box is in the first).
    if (obj == LsvFaturas && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (QTreeWidgetItem* linha = LsvFaturas->currentItem())
            linha->setCheckState(0, linha->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Consumed so that the list doesn't also handle Space: on the first column its own toggle
        // would undo the one just made.
        return true;
    }
    // Entering the list selects its first row.
    if (obj == LsvFaturas && event->type() == QEvent::FocusIn && LsvFaturas->topLevelItemCount() > 0 &&
        !LsvFaturas->currentItem())
        LsvFaturas->setCurrentItem(LsvFaturas->topLevelItem(0));
    // The focus event is only observed above and still goes on to the base filter.
    return TfrmSimples::eventFilter(obj, event);
}

/*
 * Finds one plot through filters that cascade downwards: a new place reloads sectors, blocks and
 * list, a new sector reloads blocks and list, and a block or a type reloads the list alone.
 * FormShow fills the place and type combos and, when the opener gave a place, runs the same
 * cascade by hand. The code search looks through the rows already listed and does not query the
 * database. OK, a double click and Enter in the list all end in btnOkClick, which stores the key
 * of the selected row in idJazigo before closing.
 */
#include "registers/ufrmLocalizaJazigo.h"

#include "ui_ufrmLocalizaJazigo.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Teclas.h"
#include "registers/EstruturaDoCemiterio.h"
#include "platform/db/NameSearch.h"
#include "platform/core/ExceptionGuard.h"

#include <QSignalBlocker>

namespace estrutura = qrv::registers;

TfrmLocalizaJazigo::TfrmLocalizaJazigo(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLocalizaJazigo>()) {
    ui->setupUi(this);
    // These members alias widgets that ui created under this window, so Qt's parent chain deletes
    // them and they must not be deleted here.
    cbbLocal = ui->cbbLocal;
    cbbSetor = ui->cbbSetor;
    cbbQuadra = ui->cbbQuadra;
    cbbTipo = ui->cbbTipo;
    EdtTextoLocaliza = ui->EdtTextoLocaliza;
    LSVJaz = ui->LSVJaz;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;

    // One width per column, in the order MontaJazigo fills them: plot code 80, sector 70, block
    // 60, place 210, type 200.
    const int larguras[] = {80, 70, 60, 210, 200};
    for (int i = 0; i < 5; ++i) LSVJaz->setColumnWidth(i, larguras[i]);
    // The filter sees key events before the edit and the list handle them, which lets eventFilter
    // give Enter a meaning of its own in each.
    EdtTextoLocaliza->installEventFilter(this);
    LSVJaz->installEventFilter(this);

    connect(cbbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbLocalClick(); }));
    connect(cbbSetor, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbSetorClick(); }));
    connect(cbbQuadra, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaJazigo(); }));
    connect(cbbTipo, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaJazigo(); }));
    // A row double-clicked is the row chosen.
    connect(LSVJaz, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this](QTreeWidgetItem* item) {
                // btnOkClick takes its row from the selection, so the row is made current before
                // the call.
                LSVJaz->setCurrentItem(item);
                btnOkClick();
            }));
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmLocalizaJazigo::~TfrmLocalizaJazigo() = default;

void TfrmLocalizaJazigo::FormShow() {
    TfrmSimples::FormShow();
    MontaLocal();
    // An idLocal of 0 leaves the place combo as MontaLocal filled it.
    if (idLocal > 0) {
        {
            // Changing the index would fire cbbLocalClick through its connection. The signal is
            // held back and the handler called once below, so the cascade runs exactly once here,
            // even when the index was already the right one.
            const QSignalBlocker bloqueio(cbbLocal);
            cbbLocal->setCurrentIndex(RetornaIndexComboBox(cbbLocal, idLocal));
        }
        cbbLocalClick();
    }
    MontaTipoJazigo();
    // The opener may have disabled the place combo, and a disabled widget cannot take the focus,
    // so typing then starts in the code edit.
    if (cbbLocal->isEnabled())
        cbbLocal->setFocus();
    else
        EdtTextoLocaliza->setFocus();
}

void TfrmLocalizaJazigo::MontaLocal() {
    auto q = NovaQuery(QStringLiteral("SELECT idLocal, nmLocal FROM qrvLocal ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")));
    MontaCbb(QStringLiteral("--TODOS OS LOCAIS"), QStringLiteral("idLocal"), QStringLiteral("nmLocal"), cbbLocal, *q, true);
}

void TfrmLocalizaJazigo::MontaTipoJazigo() {
    auto q = NovaQuery(QStringLiteral("SELECT idTipoJazigo, nmTipoJazigo FROM qrvTipoJazigo ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmTipoJazigo")));
    MontaCbb(QStringLiteral("--TODOS OS TIPOS DE JAZIGO"), QStringLiteral("idTipoJazigo"),
                     QStringLiteral("nmTipoJazigo"), cbbTipo, *q, true);
}

// Depends on the key currently chosen in cbbLocal, so it has to run after the place is set. Codes
// are sorted through OrdemDoCodigo, not through the name order used for places and types.
void TfrmLocalizaJazigo::MontaSetor() {
    auto q = NovaQuery(QStringLiteral("SELECT idSetor, cdSetor FROM qrvJazigoSetor WHERE idLocal = :l ORDER BY ") +
                                   estrutura::OrdemDoCodigo(QStringLiteral("cdSetor")),
                               {{"l", CbbChave(cbbLocal)}});
    MontaCbb(QStringLiteral("--TODOS OS SETORES"), QStringLiteral("idSetor"), QStringLiteral("cdSetor"), cbbSetor, *q, true);
}

// Reads the sector from cbbSetor, so it must follow any refill of that combo; otherwise the blocks
// would belong to the previous sector.
void TfrmLocalizaJazigo::MontaQuadra() {
    auto q = NovaQuery(QStringLiteral("SELECT idQuadra, cdQuadra FROM qrvJazigoQuadra WHERE idSetor = :s ORDER BY ") +
                                   estrutura::OrdemDoCodigo(QStringLiteral("cdQuadra")),
                               {{"s", CbbChave(cbbSetor)}});
    MontaCbb(QStringLiteral("--TODAS AS QUADRAS"), QStringLiteral("idQuadra"), QStringLiteral("cdQuadra"), cbbQuadra, *q,
                     true);
}

// The order matters: MontaSetor replaces the sectors, MontaQuadra reads the sector that is now
// chosen, and MontaJazigo reads both combos.
void TfrmLocalizaJazigo::cbbLocalClick() {
    MontaSetor();
    MontaQuadra();
    MontaJazigo();
}

void TfrmLocalizaJazigo::cbbSetorClick() {
    MontaQuadra();
    MontaJazigo();
}

// The plots of the chosen place under the filters; none without a place. No row stays selected.
void TfrmLocalizaJazigo::MontaJazigo() {
    // Cleared before the place is checked, so going back to no place also empties the list.
    LSVJaz->clear();
    const int local = CbbChave(cbbLocal);
    if (local <= 0) return;
    QString sql = QStringLiteral("SELECT J.idJazigo, J.cdJazigo, J.cdSetor, J.cdQuadra, L.nmLocal, T.nmTipoJazigo "
                                 "FROM vwJazigo J JOIN qrvLocal L ON L.idLocal = J.idLocal "
                                 "JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo WHERE J.idLocal = :l");
    // Grows together with sql: each placeholder added to the text needs its value here under the
    // same name.
    QVariantMap valores{{"l", local}};
    if (flInclusaoJazigoContrato) sql += QStringLiteral(" AND J.idContrato IS NULL");
    const struct {
        QComboBox* combo;
        const char* coluna;
    } filtros[] = {{cbbTipo, "idTipoJazigo"}, {cbbSetor, "idSetor"}, {cbbQuadra, "idQuadra"}};
    // A combo with no positive key adds no condition. The column name also serves as the parameter
    // name: key 7 in cbbSetor appends " AND J.idSetor = :idSetor" and binds idSetor to 7. The
    // names come from the fixed table above, so the text never holds user input.
    for (const auto& f : filtros) {
        const int chave = CbbChave(f.combo);
        if (chave <= 0) continue;
        sql += QStringLiteral(" AND J.%1 = :%1").arg(QLatin1String(f.coluna));
        valores.insert(QLatin1String(f.coluna), chave);
    }
    // A single place is listed at a time, so nmLocal is equal in all rows and the sector code,
    // then the plot code, decide the order.
    sql += QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("L.nmLocal")) + QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("J.cdSetor")) + QStringLiteral(", ") +
           estrutura::OrdemDoCodigo(QStringLiteral("J.cdJazigo"));
    auto q = NovaQuery(sql, valores);
    QList<QTreeWidgetItem*> linhas;
    for (; !q->eof(); q->next()) {
        auto* item = new QTreeWidgetItem(QStringList{q->asString("cdJazigo").trimmed(), q->asString("cdSetor").trimmed(),
                                                     q->asString("cdQuadra").trimmed(), q->asString("nmLocal").trimmed(),
                                                     q->asString("nmTipoJazigo").trimmed()});
        // The key travels with the row, hidden from the user; the code search and btnOkClick read
        // it back from there.
        qrv::ui::defineChave(*item, q->asInteger("idJazigo"));
        linhas << item;
    }
    LSVJaz->addTopLevelItems(linhas);
    // btnOkClick confirms whatever is selected, so a refill must not leave a row selected that the
    // user did not pick.
    LSVJaz->setCurrentItem(nullptr);
    LSVJaz->clearSelection();
}

// Compares the whole code without regard to case: "a12" finds "A12" but not "A120". The first
// match in list order wins, so where two sectors use the same code the sector filter decides which
// plot is reached. Plots hidden by the filters are not found.
void TfrmLocalizaJazigo::EdtTextoLocalizaKeyDown() {
    const QString codigo = EdtTextoLocaliza->text().trimmed();
    for (int i = 0; i < LSVJaz->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LSVJaz->topLevelItem(i);
        if (item->text(0).compare(codigo, Qt::CaseInsensitive) != 0) continue;
        LSVJaz->setCurrentItem(item);
        item->setSelected(true);
        LSVJaz->scrollToItem(item);
        // With the focus in the list, a second Enter goes to btnOkClick and confirms the row just
        // found.
        LSVJaz->setFocus();
        idJazigo = qrv::ui::chave(*item);
        return;
    }
    // Nothing stays chosen after a code that is not listed.
    idJazigo = 0;
    LSVJaz->setCurrentItem(nullptr);
    LSVJaz->clearSelection();
    MSG_OK(QStringLiteral("jazigo Não Encontrado para o Código Informado!"));
}

// The selected row is the plot chosen, whether the clerk found it by its code or clicked it.
void TfrmLocalizaJazigo::btnOkClick() {
    // The selection is asked for, not the current item, because a row can be current without being
    // selected.
    const QList<QTreeWidgetItem*> selecionados = LSVJaz->selectedItems();
    if (!selecionados.isEmpty()) {
        // Overwrites the key left by a code search, so a row clicked afterwards wins over the code
        // typed before.
        idJazigo = qrv::ui::chave(*selecionados.first());
        done(qrv::ui::mrOk);
        return;
    }
    MSG_OK(QStringLiteral("Você Deve Informar um Jazigo!"), true);
}

// Returning true consumes Enter, so neither the widget nor the window acts on it a second time.
// Other events, and Enter elsewhere, go on to the base class.
bool TfrmLocalizaJazigo::eventFilter(QObject* obj, QEvent* event) {
    if (qrv::ui::ehEnter(event)) {
        if (obj == EdtTextoLocaliza) {
            EdtTextoLocalizaKeyDown();
            return true;
        }
        if (obj == LSVJaz) {
            btnOkClick();
            return true;
        }
    }
    return TfrmSimples::eventFilter(obj, event);
}

/*
 * Creates a numbered series of plots or drawers in one place, sector and block, all of one type.
 * The choices depend on each other from the top down: a change of place clears sector and block,
 * and a new sector clears the block. idSetor and idQuadra hold the keys behind the two picker
 * edits. btnGerarClick checks the input and calls GeraJazigos, which refuses the series if one of
 * its codes exists and otherwise writes it through GravaSerie, showing progress for long ones.
 */
#include "registers/ufrmCadGavetaVerticalMultiplos.h"

#include "ui_ufrmCadGavetaVerticalMultiplos.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "registers/EstruturaDoCemiterio.h"
#include "registers/SerieDeJazigos.h"
#include "platform/db/NameSearch.h"
#include "platform/core/ExceptionGuard.h"

#include <QSignalBlocker>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <exception>

namespace estrutura = qrv::registers;

QRV_REGISTRA_JANELA(TfrmCadGavetaVerticalMultiplos)

namespace {
// Role for the whole TqrvLocal of an item; Qt::UserRole itself is taken by the plain key that
// addItem stores.
constexpr int kPapelDoLocal = Qt::UserRole + 1;
// From this many plots on, the series shows its progress.
constexpr int kSerieLonga = 200;
}  // namespace

TfrmCadGavetaVerticalMultiplos::TfrmCadGavetaVerticalMultiplos(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCadGavetaVerticalMultiplos>()) {
    ui->setupUi(this);
    BtnEdit(ui->edtCodBloco, ui->btnCodBloco);
    BtnEdit(ui->edtAla, ui->btnAla);
    // These inputs depend on the place, so they stay disabled until cmbLocalChange finds one
    // chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbbTipo, ui->edtCodBloco, ui->edtAla, ui->edtGavetaDe, ui->edtGavetaAte})
        w->setEnabled(false);
    connect(ui->cmbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cmbLocalChange(); }));
    connect(ui->btnCodBloco, &QAbstractButton::clicked, this, qrv::guarded([this] { edtCodBlocoRightButtonClick(); }));
    connect(ui->btnAla, &QAbstractButton::clicked, this, qrv::guarded([this] { edtAlaRightButtonClick(); }));
    connect(ui->btnGerar, &QPushButton::clicked, this, qrv::guarded([this] { btnGerarClick(); }));
}

TfrmCadGavetaVerticalMultiplos::~TfrmCadGavetaVerticalMultiplos() = default;

void TfrmCadGavetaVerticalMultiplos::FormShow() {
    TfrmSimples::FormShow();
    MontaLocal();
}

// The active places, each item with its TqrvLocal; the first item selected.
void TfrmCadGavetaVerticalMultiplos::MontaLocal() {
    auto q = NovaQuery(QStringLiteral("SELECT idLocal, nmLocal, flVertical, flHorizontal FROM qrvLocal "
                                              "WHERE flDesativado = 0 ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")));
    // Clearing and refilling the combo changes its current index; without the blocker
    // cmbLocalChange would run before the items have their TqrvLocal.
    const QSignalBlocker bloqueio(ui->cmbLocal);
    ui->cmbLocal->clear();
    ui->cmbLocal->addItem(QStringLiteral("-- ESCOLHA UM LOCAL --"), 0);
    for (; !q->eof(); q->next()) {
        const TqrvLocal local{q->asInteger("idLocal"), q->asString("nmLocal").trimmed(), q->asFlag("flVertical"),
                              q->asFlag("flHorizontal")};
        ui->cmbLocal->addItem(local.nmLocal, local.idLocal);
        ui->cmbLocal->setItemData(ui->cmbLocal->count() - 1, QVariant::fromValue(local), kPapelDoLocal);
    }
    ui->cmbLocal->setCurrentIndex(0);
}

TqrvLocal TfrmCadGavetaVerticalMultiplos::LocalSelecionado() const {
    // The prompt item has no data under this role, so value() gives a default-constructed
    // TqrvLocal for it.
    return ui->cmbLocal->currentData(kPapelDoLocal).value<TqrvLocal>();
}

// Active types; those for vertical places in a vertical place, for horizontal ones in a horizontal
// place (both for a place that is both).
void TfrmCadGavetaVerticalMultiplos::MontaTipoJazigo() {
    const TqrvLocal local = LocalSelecionado();
    QString sql = QStringLiteral("SELECT idTipoJazigo, nmTipoJazigo FROM qrvTipoJazigo WHERE flDesativado = 0");
    // The conditions add up: a place with both flags gets only types that have both, and a place
    // with neither gets every active type.
    if (local.flVertical) sql += QStringLiteral(" AND flVertical = 1");
    if (local.flHorizontal) sql += QStringLiteral(" AND flHorizontal = 1");
    auto q = NovaQuery(sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmTipoJazigo")));
    MontaCbb(QStringLiteral("-- ESCOLHA UM TIPO --"), QStringLiteral("idTipoJazigo"), QStringLiteral("nmTipoJazigo"),
                     ui->cbbTipo, *q, true);
}

void TfrmCadGavetaVerticalMultiplos::cmbLocalChange() {
    const bool escolhido = ui->cmbLocal->currentIndex() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbbTipo, ui->edtCodBloco, ui->edtAla, ui->edtGavetaDe, ui->edtGavetaAte})
        w->setEnabled(escolhido);
    // Sector and block belong to the place chosen before, so keys and texts are dropped together,
    // also when going straight from one place to another.
    idSetor = 0;
    idQuadra = 0;
    ui->edtCodBloco->clear();
    ui->edtAla->clear();
    if (escolhido) {
        MontaTipoJazigo();
        return;
    }
    // Reached only when no place is chosen; switching between two places keeps the number range
    // already typed.
    ui->cbbTipo->setCurrentIndex(-1);
    ui->edtGavetaDe->SetValor(0);
    ui->edtGavetaAte->SetValor(0);
}

// Despite its name, edtCodBloco stands for the sector: the key goes to idSetor. In the same way
// edtAla stands for the block kept in idQuadra.
void TfrmCadGavetaVerticalMultiplos::edtCodBlocoRightButtonClick() {
    const int idLocal = LocalSelecionado().idLocal;
    if (idLocal <= 0) {
        MSG_OK(QStringLiteral("Escolha antes o Local"));
        return;
    }
    const auto setor =
        estrutura::EscolheSetor(QStringLiteral("SELECIONE UM ") + estrutura::MaiusculasDeAaZ(ui->lblCodBloco->text()), idLocal);
    // Without a choice the earlier sector and block both stay.
    if (!setor) return;
    idSetor = setor->chave;
    ui->edtCodBloco->setText(setor->codigo);
    // The old block was picked within the old sector and must not be saved under the new one.
    idQuadra = 0;
    ui->edtAla->clear();
}

void TfrmCadGavetaVerticalMultiplos::edtAlaRightButtonClick() {
    // EscolheQuadra works within one sector, so a sector has to be picked first.
    if (idSetor <= 0) {
        MSG_OK(QStringLiteral("Escolha antes o ") + ui->lblCodBloco->text());
        ui->edtCodBloco->setFocus();
        return;
    }
    const auto quadra =
        estrutura::EscolheQuadra(QStringLiteral("SELECIONE UMA ") + estrutura::MaiusculasDeAaZ(ui->lblAla->text()), idSetor);
    if (!quadra) return;
    idQuadra = quadra->chave;
    ui->edtAla->setText(quadra->codigo);
}

// Returns nothing, which lets callers show the message, move the focus and leave in a single
// return statement.
void TfrmCadGavetaVerticalMultiplos::Recusa(const QString& mensagem, QWidget* foco) {
    MSG_OK(mensagem, true);
    foco->setFocus();
}

void TfrmCadGavetaVerticalMultiplos::btnGerarClick() {
    const QString numeracao = ui->lblNumeracao->text();
    const int de = ui->edtGavetaDe->Valor();
    const int ate = ui->edtGavetaAte->Valor();
    // Index 0 is the prompt and -1 means no item, so only indexes above 0 are places.
    if (ui->cmbLocal->currentIndex() <= 0) return Recusa(QStringLiteral("Selecione o Local!"), ui->cmbLocal);
    if (CbbChave(ui->cbbTipo) <= 0) return Recusa(QStringLiteral("Selecione o ") + ui->lblTipoJaizgo->text(), ui->cbbTipo);
    // Picking a sector clears the block, so a block key above 0 goes with the sector now held in
    // idSetor.
    if (idQuadra <= 0) return Recusa(QStringLiteral("Informe a ") + ui->lblAla->text(), ui->edtAla);
    if (idSetor <= 0) return Recusa(QStringLiteral("Informe o(a) ") + ui->lblCodBloco->text(), ui->edtCodBloco);
    if (de <= 0) return Recusa(QStringLiteral("Informe o Código do(a) ") + numeracao + QStringLiteral(" Inicial!"), ui->edtGavetaDe);
    if (ate <= 0) return Recusa(QStringLiteral("Informe o Código do(a) ") + numeracao + QStringLiteral(" Final!"), ui->edtGavetaAte);
    if (ate < de)
        return Recusa(QStringLiteral("O Código do(a) ") + numeracao + QStringLiteral(" Final não pode Ser Menor que o do(a) ") +
                          numeracao + QStringLiteral(" Inicial!"),
                      ui->edtGavetaAte);
    // Both ends count, so the series has ate - de + 1 numbers: from 1 to kMaximoDaSerie the
    // difference is one below the limit and passes, while one number more is refused.
    if (ate - de >= estrutura::kMaximoDaSerie)
        return Recusa(QStringLiteral("Uma série pode ter no máximo 5.000 jazigos/gavetas de uma vez!"), ui->edtGavetaAte);
    GeraJazigos();
}

void TfrmCadGavetaVerticalMultiplos::GeraJazigos() {
    const TqrvLocal local = LocalSelecionado();
    const estrutura::SerieDeJazigos serie{local.idLocal, idSetor, idQuadra, CbbChave(ui->cbbTipo), local.flVertical,
                                          ui->edtGavetaDe->Valor(), ui->edtGavetaAte->Valor()};
    qrv::db::Connection& con = DM->ADOConnection1;
    // The codes are looked up before anything is written, so a clash is reported without a single
    // row of the series having been stored.
    const QStringList existentes = estrutura::CodigosExistentes(con, serie);
    if (!existentes.isEmpty()) {
        constexpr int kMostrados = 20;
        // With 25 codes found, the first 20 are listed and " e mais 5" follows; with exactly 20
        // nothing is added.
        QString lista = QStringList(existentes.mid(0, kMostrados)).join(QStringLiteral(", "));
        if (existentes.size() > kMostrados) lista += QStringLiteral(" e mais %1").arg(existentes.size() - kMostrados);
        return Recusa(QStringLiteral("Já existem jazigos/gavetas com estes códigos neste mesmo Setor, Quadra e Local: ") + lista +
                          QStringLiteral(".\nNenhum registro foi salvo."),
                      ui->edtGavetaDe);
    }

    // A series of 199 runs without the bar, one of 200 shows it.
    const bool longa = serie.quantidade() >= kSerieLonga;
    ui->pbProgresso->setRange(0, serie.quantidade());
    ui->pbProgresso->setValue(0);
    ui->pbProgresso->setVisible(longa);
    QElapsedTimer relogio;
    relogio.start();
    // Stays true for as long as GravaSerie runs; processEvents can deliver other events to the
    // window in that time.
    m_gerando = true;
    QString erro;
    try {
        estrutura::GravaSerie(con, serie, [&](int feitos) {
            // The bar and the window are repainted a few times a second; what the user types waits.
            if (!longa || relogio.elapsed() < 100) return;
            // Restarting the clock here spaces the updates at least 100 ms apart, however fast the
            // rows are written.
            relogio.restart();
            ui->pbProgresso->setValue(feitos);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // The error is kept as text instead of leaving the method, so the flag and the bar are
        // reset below before the message appears.
        erro = QString::fromUtf8(e.what());
    }
    m_gerando = false;
    ui->pbProgresso->setVisible(false);
    if (!erro.isEmpty())
        MSG_OK(QStringLiteral("Erro Ao Salvar\n\n") + erro, true);
    else
        MSG_OK(QStringLiteral("Registro Salvos com Sucesso"));
}


/*
 * Prints the booklet of one sale: the typed sale number and month range are checked, the coupon
 * rows are read from the database, and the inherited print step receives them with the layout
 * name. The base class supplies the reference edits, their validation, the messages and the
 * printing. A refused field or an unsuccessful read ends the run before that step.
 */
#include "billing/ufrmImpCarneVenda.h"

#include "ui_ufrmImpCarneVenda.h"

#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"

#include <QRegularExpression>

QRV_REGISTRA_JANELA(TfrmImpCarneVenda)

using namespace qrv::faturas;

TfrmImpCarneVenda::TfrmImpCarneVenda(QWidget* parent)
    : TfrmImpCarnePai(parent), ui(std::make_unique<Ui::TfrmImpCarneVenda>()) {
    ui->setupUi(this);
    edtcdVenda = ui->edtcdVenda;
    DefineControles(edtcdVenda);
}

TfrmImpCarneVenda::~TfrmImpCarneVenda() = default;

void TfrmImpCarneVenda::ReferenciasPadrao() {
    // References the opener wrote stay; an untouched edit holds only its mask's "/".
    const QString inicial = edtRefInicial->text(), final_ = edtRefFinal->text();
    // This may overwrite both edits, so their texts are copied first.
    ReferenciasDoServidor();
    const auto escrita = [](const QString& t) { return t.trimmed() != QLatin1String("/"); };
    if (escrita(inicial)) edtRefInicial->setText(inicial);
    if (escrita(final_)) edtRefFinal->setText(final_);
}

void TfrmImpCarneVenda::ImprimeCarne(bool Visualiza) {
    const QString venda = edtcdVenda->text().trimmed();
    if (venda.isEmpty()) return Recusa(QStringLiteral("Informe o Número da Venda!"), edtcdVenda);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    bool cabe = false;
    const qint64 cdVenda = venda.toLongLong(&cabe);
    // The pattern refuses a sign, as in "-5", which toLongLong would accept; cabe is false for
    // digits that exceed 64 bits.
    if (!digitos.match(venda).hasMatch() || !cabe) return Recusa(QStringLiteral("O número da Venda está errado!"), edtcdVenda);
    PeriodoDoCarne periodo;
    if (!ReferenciasValidas(periodo)) return;

    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    if (!qrv::janelas::LeRelatorio(this, [&](qrv::janelas::LeituraDoRelatorio& leitura) {
            linhas = MontaCarneVenda(DM->ADOConnection1, cdVenda, periodo, Mensagens(), CopyrightDoCarne(), leitura.abertura());
        }))
        return;
    AlvoDoProtocolo alvo;
    // The target needs idVenda from the rows, not the typed cdVenda; without rows alvo keeps its
    // default.
    if (linhas->rowCount() > 0) alvo.idVenda = linhas->value(0, linhas->fieldIndex(QStringLiteral("idVenda"))).toLongLong();
    Imprime(QStringLiteral("CarneVenda.fr3"), linhas, true, alvo, periodo, Visualiza);
}

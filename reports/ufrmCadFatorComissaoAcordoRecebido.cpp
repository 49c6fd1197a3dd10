/*
 * Maintains the allowance bands for agreements received, each with a period, a value range, a
 * percentage and a kind. MontaQry supplies the rows for the grid and for SetFields, which fills
 * the controls and keeps the key in ChaveID. tbtGravaClick checks the fields and then calls Grava,
 * while ParametrosDaFaixa gives insert and update the same set of values. Dates are held as text
 * in the edits and turned into dates by DataDoFiltro, both when checking and when sending. Whether
 * a band clashes with another is decided by the procedures, not by the window.
 */
#include "reports/ufrmCadFatorComissaoAcordoRecebido.h"

#include "ui_ufrmCadFatorComissaoAcordoRecebido.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/Tag.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadFatorComissaoAcordoRecebido)

namespace {
constexpr int kOpFatorAcordoRecebido = 23282;
}  // namespace

TfrmCadFatorComissaoAcordoRecebido::TfrmCadFatorComissaoAcordoRecebido(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadFatorComissaoAcordoRecebido>()) {
    // Has to run before the pointers are copied out of ui.
    MontaDados(*ui);
    edtInicio = ui->edtInicio;
    edtFinal = ui->edtFinal;
    edtValorInicial = ui->edtValorInicial;
    edtValorAte = ui->edtValorAte;
    edtFator = ui->edtFator;
    rbManutencao = ui->rbManutencao;
    rbJazigo = ui->rbJazigo;
    // The single search field, so MontaQry does not look at which one is chosen.
    cmbLocalizaPor->addItem(QStringLiteral("Valor Inicial"));
    SPI.setProcedureName(QStringLiteral("SPIqrvFatorComissaoAcordo2"));
    SPU.setProcedureName(QStringLiteral("SPUqrvFatorComissaoAcordo2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvFatorComissaoAcordo"));
    qrv::ui::setTag(this, kOpFatorAcordoRecebido);
}

TfrmCadFatorComissaoAcordoRecebido::~TfrmCadFatorComissaoAcordoRecebido() = default;

void TfrmCadFatorComissaoAcordoRecebido::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The raw flManutencao sets the radio buttons in SetFields; the alias Manutencao carries the
    // wording for the grid.
    QRY.add(QString::fromUtf8("SELECT idFatorComissao, dtInicio, dtFinal, vlDe, vlAte, prFator, flManutencao, "
                              "CASE WHEN flManutencao = 1 THEN 'Manutenção' ELSE 'Jazigo' END AS Manutencao "
                              "FROM qrvFatorComissaoAcordo"));
    // A fetch by key ignores the search text, so the row is found whatever was typed.
    if (FiltraPelaChave(PreencherCampos)) {
        QRY.add(QStringLiteral("WHERE idFatorComissao = :chave")).bind(QStringLiteral("chave"), ChaveID);
    } else if (Op == TOperacao::l) {
        // The value's digits in cents begin with the digits typed ("1.000" finds 1.000,00 and 10.000,00).
        const QString digitos = EdtTextoLocaliza->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // Rounding to whole cents leaves a string of digits with no separator to match against.
        // Typing "15" gives the pattern 15%, which finds 15,00 (1500) and 150,00 (15000), but also
        // 0,15 (15). Text without digits leaves just %, which matches every band that has a lower
        // value.
        QRY.add(QStringLiteral("WHERE CAST(CAST(ROUND(vlDe * 100) AS INTEGER) AS VARCHAR(30)) LIKE :digitos"))
            .bind(QStringLiteral("digitos"), digitos + QLatin1Char('%'));
    }
    // Lists by start of period and then by lower value; the key settles ties so that the order is
    // stable.
    QRY.add(QStringLiteral("ORDER BY dtInicio, vlDe, idFatorComissao") + LimiteDaLista(25));
}

void TfrmCadFatorComissaoAcordoRecebido::SetVisible() {
    AdicionaColuna(QStringLiteral("Manutencao"), QStringLiteral("Tipo"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtInicio"), QStringLiteral("Dt. Inicio"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("dtFinal"), QStringLiteral("Dt. Fim"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("vlDe"), QStringLiteral("Vl. De"), 100, dbg, TFloatColumn);
    AdicionaColuna(QStringLiteral("vlAte"), QString::fromUtf8("Vl. Até"), 100, dbg, TFloatColumn);
    AdicionaColuna(QStringLiteral("prFator"), QStringLiteral("Fator(%)"), 100, dbg, TFloatColumn);
}

// The insert and update procedures declare these parameters in different orders, which does not
// matter here because each is set by name.
void TfrmCadFatorComissaoAcordoRecebido::ParametrosDaFaixa(qrv::db::StoredProc& sp) {
    sp.setValue(QStringLiteral("@vlDe"), QVariant::fromValue(edtValorInicial->Valor()));
    sp.setValue(QStringLiteral("@vlAte"), QVariant::fromValue(edtValorAte->Valor()));
    sp.setValue(QStringLiteral("@prFator"), QVariant::fromValue(edtFator->Valor()));
    // Sent at midnight, the form in which the procedures compare and store the dates.
    // tbtGravaClick has already turned away text that gives no valid date.
    sp.setValue(QStringLiteral("@dtInicio"), QDateTime(DataDoFiltro(edtInicio->text()), QTime(0, 0)));
    sp.setValue(QStringLiteral("@dtFinal"), QDateTime(DataDoFiltro(edtFinal->text()), QTime(0, 0)));
    sp.setValue(QStringLiteral("@flManutencao"), rbManutencao->isChecked());
}

void TfrmCadFatorComissaoAcordoRecebido::SetInsert() { ParametrosDaFaixa(SPI); }

void TfrmCadFatorComissaoAcordoRecebido::SetUpdate() {
    // The key also keeps the overlap check from comparing the band with its own stored version.
    SPU.setValue(QStringLiteral("@idFatorComissao"), ChaveID);
    ParametrosDaFaixa(SPU);
}

void TfrmCadFatorComissaoAcordoRecebido::SetDelete() { SPD.setValue(QStringLiteral("@idFatorComissao"), ChaveID); }

// Picks up the number the insert procedure returned for the new band.
void TfrmCadFatorComissaoAcordoRecebido::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idFatorComissao")); }

void TfrmCadFatorComissaoAcordoRecebido::SetFields() {
    // Leaves the key and the fields untouched when the query brought nothing.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idFatorComissao"));
    // Written as day, month and year, the text that DataDoFiltro has to read back when the band is
    // saved.
    edtInicio->setText(QRY.asDateTime(QStringLiteral("dtInicio")).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QRY.asDateTime(QStringLiteral("dtFinal")).toString(QStringLiteral("dd/MM/yyyy")));
    edtValorInicial->SetValor(QRY.asMoney(QStringLiteral("vlDe")));
    edtValorAte->SetValor(QRY.asMoney(QStringLiteral("vlAte")));
    edtFator->SetValor(QRY.asMoney(QStringLiteral("prFator")));
    (QRY.asInteger(QStringLiteral("flManutencao")) != 0 ? rbManutencao : rbJazigo)->setChecked(true);
}

void TfrmCadFatorComissaoAcordoRecebido::Foco() { edtInicio->setFocus(); }

// Proposes a whole year for a new band: with dtServidor in 2024, 01/01/2024 to 31/12/2024, of the
// maintenance kind. The year comes from the session's date and not from the workstation's clock.
// The base step runs first so that these defaults are the ones that remain.
void TfrmCadFatorComissaoAcordoRecebido::tbtIncluiClick() {
    TfrmCad_SP::tbtIncluiClick();
    const int ano = Sessao().dtServidor.date().year();
    edtInicio->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    rbManutencao->setChecked(true);
}

// Tests in a fixed order, upper value, percentage, start and end, and reports only the first
// failure. A lower value of zero is accepted, so a band may begin at 0,00. A start after the end,
// or a lower value above the upper one, passes these tests and is refused by the procedure.
void TfrmCadFatorComissaoAcordoRecebido::tbtGravaClick() {
    const auto recusa = [](QWidget* campo, const QString& mensagem) {
        MSG_OK(mensagem, true);
        campo->setFocus();
    };
    if (edtValorAte->Valor() <= qrv::Money()) return recusa(edtValorAte, QStringLiteral("Informe o Valor Final!"));
    if (edtFator->Valor() <= qrv::Money()) return recusa(edtFator, QStringLiteral("Informe o Fator!"));
    if (!DataDoFiltro(edtInicio->text()).isValid()) return recusa(edtInicio, QString::fromUtf8("A Data Inicial é inválida!"));
    if (!DataDoFiltro(edtFinal->text()).isValid()) return recusa(edtFinal, QString::fromUtf8("A Data Final é inválida!"));
    Grava();
}

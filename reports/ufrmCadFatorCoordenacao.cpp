/*
 * Maintains the rows of qrvFatorComissaoCoordenacao, each giving one branch a factor for a date
 * range. MontaQry builds the SELECT behind the list, SetFields copies its current row into the
 * fields and ChaveID, and ChaveID then tells SetUpdate and SetDelete which row to act on. A save
 * starts in tbtGravaClick, which checks the fields before calling Grava; the methods that fill the
 * procedure parameters repeat none of those checks.
 */
#include "reports/ufrmCadFatorCoordenacao.h"

#include "ui_ufrmCadFatorCoordenacao.h"

#include "app/GeralListas.h"
#include "app/Sessao.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/Tag.h"

#include <QComboBox>
#include <QLineEdit>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadFatorCoordenacao)

namespace {

constexpr int kOpCadFatorCoordenacao = 23280;

// Sends a day as its first instant: 31/12/2024 becomes 31/12/2024 00:00. A text that is no date
// gives an invalid value, so tbtGravaClick has to test the field beforehand.
QDateTime meiaNoiteDoFator(const QLineEdit* e) { return QDateTime(DataDoFiltro(e->text()), QTime(0, 0)); }

}  // namespace

TfrmCadFatorCoordenacao::TfrmCadFatorCoordenacao(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadFatorCoordenacao>()) {
    MontaDados(*ui);
    cbbFilial = ui->cbbFilial;
    edtFator = ui->edtFator;
    edtInicio = ui->edtInicio;
    edtFinal = ui->edtFinal;
    cmbLocalizaPor->addItem(QStringLiteral("Filial"));
    SPI.setProcedureName(QStringLiteral("SPIqrvFatorComissaoCoordenacao"));
    SPU.setProcedureName(QStringLiteral("SPUqrvFatorComissaoCoordenacao"));
    SPD.setProcedureName(QStringLiteral("SPDqrvFatorComissaoCoordenacao"));
    qrv::ui::setTag(this, kOpCadFatorCoordenacao);
}

TfrmCadFatorCoordenacao::~TfrmCadFatorCoordenacao() = default;

// SetFields is repeated because its branch lookup finds nothing while the combo is still empty. An
// insertion is left out, or the listed row would overwrite what is being entered and put its own
// key in ChaveID.
void TfrmCadFatorCoordenacao::FormShow() {
    TfrmCad_SP::FormShow();
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- ESCOLHA UMA FILIAL --"));
    // The record on show when the list was read before the combo was filled.
    if (!QRY.isEmpty() && Op != TOperacao::i) SetFields();
}

void TfrmCadFatorCoordenacao::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT V.idFatorCoordenacao, V.idFilial, V.vlFator, V.dtInicio, V.dtFinal, F.nmFilial "
                           "FROM qrvFatorComissaoCoordenacao V JOIN tbgFilial F ON F.idFilial = V.idFilial"));
    // The key condition is tried first, so when it applies the search text is ignored even while
    // Op is l.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral("WHERE V.idFatorCoordenacao = :chave")).bind(QStringLiteral("chave"), ChaveID);
    else if (Op == TOperacao::l)
        QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("F.nmFilial"), qrv::db::NameMatch::StartsWith));
    QRY.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFilial")) + QStringLiteral(", V.dtInicio") +
            LimiteDaLista(25));
}

void TfrmCadFatorCoordenacao::SetVisible() {
    AdicionaColuna(QStringLiteral("nmFilial"), QStringLiteral("Filial"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("vlFator"), QStringLiteral("Fator"), 100, dbg, TFloatColumn);
    AdicionaColuna(QStringLiteral("dtInicio"), QStringLiteral("Dt. Inicio"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("dtFinal"), QStringLiteral("Dt. Fim"), 100, dbg, TDateColumn);
}

// Shared by insertion and update so that both send the same four values; the update only adds its
// key.
void TfrmCadFatorCoordenacao::ValoresDoFator(qrv::db::StoredProc& sp) {
    sp.setValue(QStringLiteral("@idFilial"), CbbChave(cbbFilial));
    sp.setValue(QStringLiteral("@vlFator"), QVariant::fromValue(edtFator->Valor()));
    sp.setValue(QStringLiteral("@dtInicio"), meiaNoiteDoFator(edtInicio));
    sp.setValue(QStringLiteral("@dtFinal"), meiaNoiteDoFator(edtFinal));
}

void TfrmCadFatorCoordenacao::SetInsert() { ValoresDoFator(SPI); }

void TfrmCadFatorCoordenacao::SetUpdate() {
    SPU.setValue(QStringLiteral("@idFatorCoordenacao"), ChaveID);
    ValoresDoFator(SPU);
}

void TfrmCadFatorCoordenacao::SetDelete() { SPD.setValue(QStringLiteral("@idFatorCoordenacao"), ChaveID); }

// Reads the key back from the insert procedure's own parameter, so it has a meaning only once SPI
// has run.
void TfrmCadFatorCoordenacao::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idFatorCoordenacao")); }

void TfrmCadFatorCoordenacao::SetFields() {
    if (!QRY.isOpen() || QRY.isEmpty() || QRY.eof()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idFatorCoordenacao"));
    // A branch that the combo does not offer gives a negative index; falling back to 0 shows the
    // prompt, and tbtGravaClick then refuses to save until a branch is chosen.
    const int indice = RetornaIndexComboBox(cbbFilial, QRY.asInteger(QStringLiteral("idFilial")));
    cbbFilial->setCurrentIndex(indice < 0 ? 0 : indice);
    edtFator->SetValor(QRY.asMoney(QStringLiteral("vlFator")));
    edtInicio->setText(QRY.asDateTime(QStringLiteral("dtInicio")).date().toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QRY.asDateTime(QStringLiteral("dtFinal")).date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCadFatorCoordenacao::Foco() { cbbFilial->setFocus(); }

void TfrmCadFatorCoordenacao::tbtIncluiClick() {
    TfrmCad_SP::tbtIncluiClick();
    // If the base class has not entered insertion, the fields keep what they show. With a server
    // date in 2025 the defaults are 01/01/2025 and 31/12/2025.
    if (Op != TOperacao::i) return;
    const int ano = Sessao().dtServidor.date().year();
    edtInicio->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCadFatorCoordenacao::tbtGravaClick() {
    // Index 0 is the prompt and -1 an empty selection, so both are refused. The first failed check
    // ends the method, and Grava is not reached.
    if (cbbFilial->currentIndex() <= 0) return void(RecusaCampo(cbbFilial, QStringLiteral("Informe a Filial")));
    if (!(edtFator->Valor() > qrv::Money())) return void(RecusaCampo(edtFator, QStringLiteral("Informe o Fator")));
    if (!DataDoFiltro(edtInicio->text()).isValid()) return void(RecusaCampo(edtInicio, QStringLiteral("A Data Inicial é inválida!")));
    if (!DataDoFiltro(edtFinal->text()).isValid()) return void(RecusaCampo(edtFinal, QStringLiteral("A Data Final é inválida!")));
    Grava();
}

/*
 * Keeps the blocks of cemetery sectors. A place narrows the sector picker, and the picked key in
 * idSetor, not the code shown in the sector edit, is what a save stores. MontaQry builds the
 * statement, SetFields copies the current row into the controls and keys, and SetInsert or
 * SetUpdate passes them to the procedures. ChaveID, Op and QRY are shared with the base window.
 * The labels change with the place, and the messages reuse their texts.
 */
#include "registers/ufrmCadQuadraBloco.h"

#include "ui_ufrmCadQuadraBloco.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "registers/EstruturaDoCemiterio.h"
#include "platform/db/NameSearch.h"
#include "platform/core/ExceptionGuard.h"

#include <QSignalBlocker>

namespace estrutura = qrv::registers;

QRV_REGISTRA_JANELA(TfrmCadQuadraBloco)

TfrmCadQuadraBloco::TfrmCadQuadraBloco(QWidget* parent)
    : TfrmCadDaEstrutura(parent), qryLocal(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmCadQuadraBloco>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Local"), QStringLiteral("Setor"), QStringLiteral("Quadra")});
    // The procedures are named before LarguraDoParametro asks about @cdQuadra, since a procedure's
    // parameters come with its name.
    SPI.setProcedureName(QStringLiteral("SPIqrvJazigoQuadra"));
    SPU.setProcedureName(QStringLiteral("SPUqrvJazigoQuadra"));
    SPD.setProcedureName(QStringLiteral("SPDqrvJazigoQuadra"));
    MaiusculasAoDigitar(ui->edtQuadraBloco);
    LarguraDoParametro(ui->edtQuadraBloco, QStringLiteral("@cdQuadra"));
    BtnEdit(ui->edtSetorSala, ui->btnSetorSala);
    connect(ui->cbbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbLocalChange(); }));
    connect(ui->btnSetorSala, &QAbstractButton::clicked, this, qrv::guarded([this] { edtSetorSalaRightButtonClick(); }));
}

// Defined here because the unique_ptr needs the complete Ui class to destroy it, and the header
// only declares that class.
TfrmCadQuadraBloco::~TfrmCadQuadraBloco() = default;

void TfrmCadQuadraBloco::FormShow() {
    TfrmCadDaEstrutura::FormShow();
    // qryLocal has to stay open after filling the combo: Rotula looks the chosen place up in it at
    // each change.
    estrutura::MontaLocais(qryLocal, ui->cbbLocal, QStringLiteral("-- ESCOLHA UM LOCAL"));
}

// "Cód. ALA" and "Cód. Bloco" in a vertical place, "Cód. Setor" and "Cód. Quadra" otherwise.
void TfrmCadQuadraBloco::Rotula() {
    const bool vertical = estrutura::LocalVertical(qryLocal, CbbChave(ui->cbbLocal));
    ui->Label3->setText(estrutura::RotuloDoSetor(vertical));
    ui->Label13->setText(estrutura::RotuloDaQuadra(vertical));
}

// The user chose another place: the sector picked under the former one no longer applies.
void TfrmCadQuadraBloco::cbbLocalChange() {
    Rotula();
    // With idSetor at 0 the save is refused until a sector is picked again; otherwise the block
    // could be stored under a sector of the former place. Any unblocked index change gets here,
    // including one made by code.
    idSetor = 0;
    ui->edtSetorSala->clear();
}

void TfrmCadQuadraBloco::edtSetorSalaRightButtonClick() {
    const int idLocal = CbbChave(ui->cbbLocal);
    // A key of zero or below means that no place is chosen, so there is nothing to narrow the
    // sector list by.
    if (idLocal <= 0) {
        MSG_OK(QStringLiteral("Escolha Antes o Local"));
        ui->cbbLocal->setFocus();
        return;
    }
    const auto setor = estrutura::EscolheSetor(
        QStringLiteral("SELECIONE UM ") + estrutura::MaiusculasDeAaZ(ui->Label3->text()), idLocal);
    // Leaving the picker without a choice keeps the former sector, both key and text.
    if (!setor) return;
    idSetor = setor->chave;
    ui->edtSetorSala->setText(setor->codigo);
}

void TfrmCadQuadraBloco::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The constant condition lets each filter below be appended as an AND, whichever of them
    // apply.
    QRY.add(QStringLiteral("SELECT Q.idQuadra, Q.idSetor, Q.cdQuadra, S.idLocal, S.cdSetor, L.nmLocal "
                           "FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor "
                           "JOIN qrvLocal L ON L.idLocal = S.idLocal WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND Q.idQuadra = :idQuadra")).bind("idQuadra", ChaveID);
    if (Op == TOperacao::l) {
        // The index follows the order of the items added in the constructor: 0 place, 1 sector, 2
        // block. Codes must match whole, while a place is found by the start of its name; no
        // selection also searches by place.
        const int por = cmbLocalizaPor->currentIndex();
        using qrv::db::NameMatch;
        QRY.add(QStringLiteral(" AND ") + (por == 1   ? CondicaoLocaliza(QStringLiteral("S.cdSetor"), NameMatch::Equals)
                                           : por == 2 ? CondicaoLocaliza(QStringLiteral("Q.cdQuadra"), NameMatch::Equals)
                                                      : CondicaoLocaliza(QStringLiteral("L.nmLocal"), NameMatch::StartsWith)));
    }
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("L.nmLocal")) + QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("S.cdSetor")) +
            QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("Q.cdQuadra")) + LimiteDaLista(20));
}

void TfrmCadQuadraBloco::SetVisible() {
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 300, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdSetor"), QStringLiteral("Setor/Ala"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdQuadra"), QStringLiteral("Quadra/Bloco"), 100, dbg, TSemFormato);
}

void TfrmCadQuadraBloco::SetInsert() {
    // @idQuadra is not filled here: the insert hands it back and SetKey reads it.
    SPI.setValue("@idSetor", idSetor);
    SPI.setValue("@cdQuadra", ui->edtQuadraBloco->text().trimmed());
}

void TfrmCadQuadraBloco::SetUpdate() {
    SPU.setValue("@idQuadra", ChaveID);
    SPU.setValue("@idSetor", idSetor);
    SPU.setValue("@cdQuadra", ui->edtQuadraBloco->text().trimmed());
}

void TfrmCadQuadraBloco::SetDelete() { SPD.setValue("@idQuadra", ChaveID); }

void TfrmCadQuadraBloco::SetKey() { ChaveID = SPI.asInteger("@idQuadra"); }

void TfrmCadQuadraBloco::SetFields() {
    // An empty result leaves the controls and both keys as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idQuadra");
    idSetor = QRY.asInteger("idSetor");
    {
        // Showing the row's place is not a choice of the user: the row's sector stays.
        const QSignalBlocker bloqueio(ui->cbbLocal);
        ui->cbbLocal->setCurrentIndex(RetornaIndexComboBox(ui->cbbLocal, QRY.asInteger("idLocal")));
    }
    // The blocked signal would have refreshed the labels through cbbLocalChange, so they are
    // refreshed by hand.
    Rotula();
    ui->edtSetorSala->setText(QRY.asString("cdSetor").trimmed());
    ui->edtQuadraBloco->setText(QRY.asString("cdQuadra").trimmed());
}

void TfrmCadQuadraBloco::Foco() { ui->cbbLocal->setFocus(); }

void TfrmCadQuadraBloco::tbtIncluiClick() {
    TfrmCadDaEstrutura::tbtIncluiClick();
    // A new block has no row of its own to exempt from the duplicate check, and must have its
    // sector picked before the save accepts it.
    ChaveID = 0;
    idSetor = 0;
}

bool TfrmCadQuadraBloco::VerificaDuplicidade() {
    // Compares without regard to letter case, inside the picked sector only, and leaves out the
    // row being edited. Changing block 7 from "a1" to "A1" therefore counts 0 unless another block
    // of that sector has the code.
    return Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM qrvJazigoQuadra WHERE UPPER(cdQuadra) = UPPER(:cd) "
                                        "AND idSetor = :idSetor AND idQuadra <> :id"),
                         QStringLiteral("qtd"),
                         {{"cd", ui->edtQuadraBloco->text().trimmed()}, {"idSetor", idSetor}, {"id", ChaveID > 0 ? ChaveID : 0}})
               .toInt() > 0;
}

void TfrmCadQuadraBloco::tbtGravaClick() {
    // The sector is checked first because the duplicate check counts within idSetor, and the code
    // second because an empty one is not worth counting. The label completes the message, so a
    // vertical place asks for "Cód. ALA".
    if (idSetor <= 0) {
        MSG_OK(QStringLiteral("Informe o ") + ui->Label3->text(), true);
        ui->edtSetorSala->setFocus();
        return;
    }
    if (ui->edtQuadraBloco->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o ") + ui->Label13->text(), true);
        ui->edtQuadraBloco->setFocus();
        return;
    }
    if (VerificaDuplicidade()) {
        MSG_OK(QStringLiteral("Já existe um ") + ui->Label13->text() + QStringLiteral(" Cadastrado Pro dados Informados."),
               true);
        ui->edtQuadraBloco->setFocus();
        return;
    }
    TfrmCadDaEstrutura::tbtGravaClick();
}

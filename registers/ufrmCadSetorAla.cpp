/*
 * Keeps sector rows by filling in the steps of the base register: building the list query, passing
 * the controls' values to the insert, update and delete procedures, and copying a row back to the
 * controls. ChaveID ties these steps together as the key of the row shown, 0 for a new one.
 * qryLocal feeds the place list and tells which places are vertical, so it has to be loaded before
 * the code's label can be worked out. Saving goes through the required fields and the duplicate
 * check before it reaches the base.
 */
#include "registers/ufrmCadSetorAla.h"

#include "ui_ufrmCadSetorAla.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "registers/EstruturaDoCemiterio.h"
#include "platform/db/NameSearch.h"
#include "platform/core/ExceptionGuard.h"


namespace estrutura = qrv::registers;

QRV_REGISTRA_JANELA(TfrmCadSetorAla)

TfrmCadSetorAla::TfrmCadSetorAla(QWidget* parent)
    : TfrmCadDaEstrutura(parent), qryLocal(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmCadSetorAla>()) {
    MontaDados(*ui);
    // The order matters: MontaQry takes index 1 as the search by sector code.
    cmbLocalizaPor->addItems({QStringLiteral("Local"), QStringLiteral("Setor")});
    SPI.setProcedureName(QStringLiteral("SPIqrvJazigoSetor"));
    SPU.setProcedureName(QStringLiteral("SPUqrvJazigoSetor"));
    SPD.setProcedureName(QStringLiteral("SPDqrvJazigoSetor"));
    MaiusculasAoDigitar(ui->edtSetorAla);
    LarguraDoParametro(ui->edtSetorAla, QStringLiteral("@cdSetor"));
    connect(ui->cbbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbLocalChange(); }));
}

TfrmCadSetorAla::~TfrmCadSetorAla() = default;

void TfrmCadSetorAla::FormShow() {
    TfrmCadDaEstrutura::FormShow();
    // Fills the list from qryLocal, which cbbLocalChange goes on reading for the vertical flag.
    estrutura::MontaLocais(qryLocal, ui->cbbLocal, QStringLiteral("-- ESCOLHA UM LOCAL"));
}

// The code's label follows the place: "Cód. ALA" in a vertical place.
void TfrmCadSetorAla::cbbLocalChange() {
    ui->Label13->setText(estrutura::RotuloDoSetor(estrutura::LocalVertical(qryLocal, CbbChave(ui->cbbLocal))));
}

void TfrmCadSetorAla::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The condition that is always true lets each later filter start with AND, whichever of them
    // are added.
    QRY.add(QStringLiteral("SELECT S.idSetor, S.idLocal, S.cdSetor, L.nmLocal FROM qrvJazigoSetor S "
                           "JOIN qrvLocal L ON L.idLocal = S.idLocal WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND S.idSetor = :idSetor")).bind("idSetor", ChaveID);
    // Index 1 compares the whole sector code; any other index, no choice included, matches the
    // start of the place's name.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") + (cmbLocalizaPor->currentIndex() == 1
                                               ? CondicaoLocaliza(QStringLiteral("S.cdSetor"), qrv::db::NameMatch::Equals)
                                               : CondicaoLocaliza(QStringLiteral("L.nmLocal"), qrv::db::NameMatch::StartsWith)));
    // The limit's text comes after the ORDER BY, so it cuts the list once sorted by place and
    // code.
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("L.nmLocal")) + QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("S.cdSetor")) + LimiteDaLista(20));
}

void TfrmCadSetorAla::SetVisible() {
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 300, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdSetor"), QStringLiteral("Setor/Ala"), 100, dbg, TSemFormato);
}

void TfrmCadSetorAla::SetInsert() {
    SPI.setValue("@cdSetor", ui->edtSetorAla->text().trimmed());
    SPI.setValue("@idLocal", CbbChave(ui->cbbLocal));
}

void TfrmCadSetorAla::SetUpdate() {
    SPU.setValue("@idSetor", ChaveID);
    SPU.setValue("@cdSetor", ui->edtSetorAla->text().trimmed());
    SPU.setValue("@idLocal", CbbChave(ui->cbbLocal));
}

void TfrmCadSetorAla::SetDelete() { SPD.setValue("@idSetor", ChaveID); }

// The insert procedure hands the new key back in @idSetor, so this has a meaning only after SPI
// has run.
void TfrmCadSetorAla::SetKey() { ChaveID = SPI.asInteger("@idSetor"); }

void TfrmCadSetorAla::SetFields() {
    // With no row, the controls and ChaveID stay as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idSetor");
    ui->cbbLocal->setCurrentIndex(RetornaIndexComboBox(ui->cbbLocal, QRY.asInteger("idLocal")));
    // Called outright because setCurrentIndex emits no signal when the index stays the same, and
    // the label has to match the row anyway.
    cbbLocalChange();
    ui->edtSetorAla->setText(QRY.asString("cdSetor").trimmed());
}

void TfrmCadSetorAla::Foco() { ui->cbbLocal->setFocus(); }

void TfrmCadSetorAla::tbtIncluiClick() {
    TfrmCadDaEstrutura::tbtIncluiClick();
    // Forgets the row last shown; otherwise VerificaDuplicidade would leave that row out when a
    // new sector is checked.
    ChaveID = 0;
}

bool TfrmCadSetorAla::VerificaDuplicidade() {
    // Compares the code trimmed and without regard to case, within the chosen place, leaving out
    // the row being edited. Editing sector 7 with code "A" ignores row 7 itself, while a new
    // sector passes 0, so an "a" already in that place counts as a duplicate.
    return Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM qrvJazigoSetor WHERE UPPER(cdSetor) = UPPER(:cd) "
                                        "AND idLocal = :idLocal AND idSetor <> :id"),
                         QStringLiteral("qtd"),
                         {{"cd", ui->edtSetorAla->text().trimmed()},
                          {"idLocal", CbbChave(ui->cbbLocal)},
                          {"id", ChaveID > 0 ? ChaveID : 0}})
               .toInt() > 0;
}

void TfrmCadSetorAla::tbtGravaClick() {
    // The place and the code are checked first because the duplicate query needs both.
    if (CbbChave(ui->cbbLocal) <= 0) {
        MSG_OK(QStringLiteral("Informe o Local"), true);
        ui->cbbLocal->setFocus();
        return;
    }
    if (ui->edtSetorAla->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Código do Setor/ Ala"), true);
        ui->edtSetorAla->setFocus();
        return;
    }
    if (VerificaDuplicidade()) {
        MSG_OK(QStringLiteral("Já existe um Setor/Ala Cadastrado Pro Local e Código Informado"), true);
        ui->edtSetorAla->setFocus();
        return;
    }
    TfrmCadDaEstrutura::tbtGravaClick();
}

/*
 * Lists and edits the rows of tbgEstado: code, name, homologation flag and an optional region.
 * idRegiao brings the region from a row just read, or from the region register, to MontaRegiao,
 * which rebuilds the combo and selects it. From then on the combo decides, since SetInsert and
 * SetUpdate send the key selected there; a choice made by hand in the combo is not copied back to
 * idRegiao.
 */
#include "registers/ufrmCadEstado.h"

#include "ui_ufrmCadEstado.h"

#include "app/GeralListas.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Tag.h"
#include "registers/ufrmCadRegiao.h"

QRV_REGISTRA_JANELA(TfrmCadEstado)
QRV_OPERACOES({{102011000, "Cadastro de Estado"}})

TfrmCadEstado::TfrmCadEstado(QWidget* parent) : TfrmCadEndereco(parent), ui(std::make_unique<Ui::FormEstado>()) {
    MontaDados(*ui);
    // The window and its three buttons carry their operation codes as tags; the window's code is
    // the one registered above.
    qrv::ui::setTag(this, 102011000);
    qrv::ui::setTag(tbtInclui, 102011001);
    qrv::ui::setTag(tbtAltera, 102011002);
    qrv::ui::setTag(tbtExclui, 102011005);
    cmbLocalizaPor->addItems({QStringLiteral("Nome do Estado"), QStringLiteral("Sigla"), QStringLiteral("Região")});
    SPI.setProcedureName(QStringLiteral("SPItbgEstado2"));
    SPU.setProcedureName(QStringLiteral("SPUtbgEstado2"));
    SPD.setProcedureName(QStringLiteral("SPDtbgEstado"));
    connect(ui->btnRegiao, &QAbstractButton::clicked, this, qrv::guarded([this] { btnRegiaoClick(); }));
}

void TfrmCadEstado::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The LEFT JOIN keeps states without a region in the list, and WHERE 1 = 1 lets each later
    // condition start with AND.
    QRY.add(QStringLiteral("SELECT E.idEstado, E.sgEstado, E.nmEstado, E.flHomologado, E.idRegiao, R.nmRegiao "
                           "FROM tbgEstado E LEFT JOIN tbgRegiao R ON R.idRegiao = E.idRegiao WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND E.idEstado = :idEstado")).bind("idEstado", ChaveID);
    if (Op == TOperacao::l) {
        switch (cmbLocalizaPor->currentIndex()) {
            // The code is compared as a whole, while the two name searches use the default match
            // of CondicaoLocaliza.
            case 1: QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza("E.sgEstado", qrv::db::NameMatch::Equals)); break;
            case 2: QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("R.nmRegiao"))); break;
            default: QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("E.nmEstado")));
        }
    }
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("E.nmEstado")) + LimiteDaLista(100));
}

void TfrmCadEstado::SetVisible() {
    AdicionaColuna(QStringLiteral("sgEstado"), QStringLiteral("Sigla"), 50, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmEstado"), QStringLiteral("Nome do Estado"), 250, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmRegiao"), QStringLiteral("Região"), 250, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("flHomologado"), QStringLiteral("Homologado"), 80, dbg, qrv::ui::TBooleanColumn);
}

void TfrmCadEstado::SetInsert() {
    SPI.setValue("@nmEstado", ui->EdtNmEstado->text());
    SPI.setValue("@sgEstado", ui->EdtSgEstado->text());
    SPI.setValue("@flHomologado", Homologa);
    SPI.setValue("@idRegiao", CbbChave(ui->cmbRegiao));
}

void TfrmCadEstado::SetUpdate() {
    SPU.setValue("@idEstado", ChaveID);
    SPU.setValue("@nmEstado", ui->EdtNmEstado->text());
    SPU.setValue("@sgEstado", ui->EdtSgEstado->text());
    // The flag goes back as it was read; the user's own right sets it only on an insert.
    SPU.setValue("@flHomologado", QRY.asFlag("flHomologado"));
    SPU.setValue("@idRegiao", CbbChave(ui->cmbRegiao));
}

void TfrmCadEstado::SetDelete() { SPD.setValue("@idEstado", ChaveID); }

void TfrmCadEstado::SetKey() { ChaveID = SPI.asInteger("@idEstado"); }

void TfrmCadEstado::SetFields() {
    // An empty result leaves the key, the edits and the region untouched.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idEstado");
    ui->EdtSgEstado->setText(QRY.asString("sgEstado").trimmed());
    ui->EdtNmEstado->setText(QRY.asString("nmEstado").trimmed());
    idRegiao = QRY.asInteger("idRegiao");
    MontaRegiao();
}

void TfrmCadEstado::Foco() {
    ui->EdtSgEstado->setFocus();
    ui->EdtSgEstado->selectAll();
}

void TfrmCadEstado::MontaRegiao() {
    // The regions are queried again on each call, so one just added in the region register is
    // already in the list when it has to be selected.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT * FROM tbgRegiao ORDER BY fnSemAcento(nmRegiao), nmRegiao"));
    MontaCbb(QStringLiteral("-- Selecione uma Região --"), QStringLiteral("idRegiao"), QStringLiteral("nmRegiao"),
             ui->cmbRegiao, q, true);
    // With idRegiao 0 the index is 0, the "Selecione" prompt; with idRegiao 3 it is the position
    // of the item whose key is 3.
    ui->cmbRegiao->setCurrentIndex(idRegiao > 0 ? RetornaIndexComboBox(ui->cmbRegiao, idRegiao) : 0);
}

void TfrmCadEstado::btnRegiaoClick() {
    // The key goes into a local first, so leaving the picker without a choice changes neither
    // idRegiao nor the combo.
    int escolhida = 0;
    if (!EscolhePai<TfrmCadRegiao>(escolhida)) return;
    idRegiao = escolhida;
    MontaRegiao();
}

TfrmCadEstado::~TfrmCadEstado() = default;

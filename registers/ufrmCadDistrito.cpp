/*
 * Lists, inserts, alters and deletes the rows of tbgDistrito, each tied to a city. MontaQry builds
 * the SELECT, SetFields copies its row into the name edit, ChaveID and idCidade, and SetInsert,
 * SetUpdate and SetDelete fill the procedure parameters from that state. The city is held only as
 * the key idCidade; the city and state edits are display, refilled from the key by RetornaDados.
 */
#include "registers/ufrmCadDistrito.h"

#include "ui_ufrmCadDistrito.h"

#include "app/GeralListas.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "registers/BuscaDeEnderecos.h"
#include "registers/ufrmCadCidade.h"

QRV_REGISTRA_JANELA(TfrmCadDistrito)

TfrmCadDistrito::TfrmCadDistrito(QWidget* parent) : TfrmCadEndereco(parent), ui(std::make_unique<Ui::FormDistrito>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Distrito"), QStringLiteral("Cidade")});
    SPI.setProcedureName(QStringLiteral("SPItbgDistrito"));
    SPU.setProcedureName(QStringLiteral("SPUtbgDistrito"));
    SPD.setProcedureName(QStringLiteral("SPDtbgDistrito"));
    BtnEdit(ui->edtNmCidade, ui->BtnCidade);
    // The picker receives idCidade by reference, and the display edits are refreshed only when a
    // city was chosen.
    connect(ui->BtnCidade, &QAbstractButton::clicked, this, qrv::guarded([this] {
        if (EscolhePai<TfrmCadCidade>(idCidade)) RetornaDados();
    }));
}

void TfrmCadDistrito::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The names come twice: under their own column names for SetFields and under the aliases that
    // SetVisible uses as grid columns.
    QRY.add(QStringLiteral("SELECT D.idDistrito, C.nmCidade, D.nmDistrito, D.idCidade, D.flHomologado, "
                           "D.nmDistrito AS Distrito, C.nmCidade AS Cidade, E.sgEstado AS Estado, "
                           "D.flHomologado AS Homologado "
                           "FROM tbgDistrito D, tbgCidade C, tbgEstado E "
                           "WHERE D.idCidade = C.idCidade AND C.idEstado = E.idEstado"));
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND D.idDistrito = :idDistrito")).bind("idDistrito", ChaveID);
    // Index 1 is "Cidade", in the order the constructor filled the list; any other index searches
    // the district name.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") +
                CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? qrv::db::NameColumn(qrv::registers::kNomeDaCidade, "C")
                                                                      : qrv::db::NameColumn(qrv::registers::kNomeDoDistrito, "D")));
    QRY.add(QStringLiteral(" ORDER BY ") +
            qrv::db::keptNameOrder({qrv::db::NameColumn::onRow(qrv::registers::kNomeDaCidade, QStringLiteral("C")),
                                    qrv::db::NameColumn::onRow(qrv::registers::kNomeDoDistrito, QStringLiteral("D"))}) +
            LimiteDaLista(100));
}

void TfrmCadDistrito::SetVisible() {
    AdicionaColuna(QStringLiteral("Distrito"), QStringLiteral("Distrito"), 250, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("Cidade"), QStringLiteral("Cidade"), 200, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("Estado"), QStringLiteral("Estado"), 50, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("Homologado"), QStringLiteral("Homologado"), 80, dbg, qrv::ui::TSemFormato);
}

void TfrmCadDistrito::SetInsert() {
    SPI.setValue("@nmDistrito", ui->EdtNmDistrito->text());
    SPI.setValue("@idCidade", idCidade);
    SPI.setValue("@flHomologado", Homologa);
}

void TfrmCadDistrito::SetUpdate() {
    SPU.setValue("@idDistrito", ChaveID);
    SPU.setValue("@nmDistrito", ui->EdtNmDistrito->text());
    SPU.setValue("@idCidade", idCidade);
    // Writes back the flag read with the row, so altering a district does not homologate it; only
    // an insert takes the user's right from Homologa.
    SPU.setValue("@flHomologado", QRY.asFlag("flHomologado"));
}

void TfrmCadDistrito::SetDelete() { SPD.setValue("@idDistrito", ChaveID); }

void TfrmCadDistrito::SetKey() { ChaveID = SPI.asInteger("@idDistrito"); }

void TfrmCadDistrito::SetFields() {
    if (!QRY.isEmpty()) {
        ChaveID = QRY.asInteger("idDistrito");
        ui->EdtNmDistrito->setText(QRY.asString("nmDistrito").trimmed());
        idCidade = QRY.asInteger("idCidade");
    }
    // Runs for an empty result too, so the city edits always follow idCidade; a key that finds no
    // city leaves them blank.
    RetornaDados();
}

void TfrmCadDistrito::Foco() {
    ui->EdtNmDistrito->setFocus();
    ui->EdtNmDistrito->selectAll();
}

TfrmCadDistrito::~TfrmCadDistrito() = default;

void TfrmCadDistrito::RetornaDados() { MostraCidade(idCidade, ui->edtNmCidade, ui->edtNmEstado, ui->edtSgEstado); }

QAbstractButton* TfrmCadDistrito::BotaoDoPai() const { return ui->BtnCidade; }

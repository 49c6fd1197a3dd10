/*
 * Maintains the rows of qrvTipoDocumentoEvento, each edited here as a key and one name, through a
 * list query and three stored procedures. The overrides supply the query, the parameters and the
 * transfer between row and widget, while TfrmCad_SP provides Grava. ChaveID links them: SetFields
 * or SetKey sets it, and the update and delete parameters use it.
 */
#include "events/ufrmCadTipoDocumentoEvento.h"

#include "ui_ufrmCadTipoDocumentoEvento.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ChavesDoEvento.h"
#include "platform/ui/Tag.h"

QRV_REGISTRA_JANELA(TfrmCadTipoDocumentoEvento)

TfrmCadTipoDocumentoEvento::TfrmCadTipoDocumentoEvento(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadTipoDocumentoEvento>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItem(QStringLiteral("Tipo de Documento"));
    SPI.setProcedureName(QStringLiteral("SPIqrvTipoDocumentoEvento"));
    SPU.setProcedureName(QStringLiteral("SPUqrvTipoDocumentoEvento"));
    SPD.setProcedureName(QStringLiteral("SPDqrvTipoDocumentoEvento"));
    qrv::ui::setTag(this, qrv::eventos::kOpTipoDocumentoEvento);
    ui->edtNome->setMaxLength(100);
    // Turns typed text into capitals. textEdited is not emitted by setText, so the handler does
    // not call itself, and a name loaded by SetFields is shown in its stored case. setText moves
    // the cursor to the end, hence the restore: typing b between A and C leaves the cursor at 2,
    // not 3.
    connect(ui->edtNome, &QLineEdit::textEdited, ui->edtNome, [e = ui->edtNome](const QString& t) {
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}

TfrmCadTipoDocumentoEvento::~TfrmCadTipoDocumentoEvento() = default;

void TfrmCadTipoDocumentoEvento::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT idTipoDocumentoEvento, nmTipoDocumento FROM qrvTipoDocumentoEvento"));
    // The key filter is tried before the search. The search matches the start of the name, and it
    // does not look at cmbLocalizaPor because that has a single entry.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral("WHERE idTipoDocumentoEvento = :chave")).bind(QStringLiteral("chave"), ChaveID);
    else if (Op == TOperacao::l)
        QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("nmTipoDocumento"), qrv::db::NameMatch::StartsWith));
    QRY.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmTipoDocumento")) + LimiteDaLista(30));
}

void TfrmCadTipoDocumentoEvento::SetVisible() {
    AdicionaColuna(QStringLiteral("nmTipoDocumento"), QStringLiteral("Nome Documento"), 400, dbg, TSemFormato);
}

void TfrmCadTipoDocumentoEvento::SetFields() {
    // With no row, the previous key and name stay in place.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idTipoDocumentoEvento"));
    ui->edtNome->setText(QRY.asString(QStringLiteral("nmTipoDocumento")).trimmed());
}

void TfrmCadTipoDocumentoEvento::SetInsert() {
    SPI.setValue(QStringLiteral("@nmTipoDocumento"), ui->edtNome->text().trimmed());
}

void TfrmCadTipoDocumentoEvento::SetUpdate() {
    // The update needs the key to find its row; SetInsert sends the name alone, and SetKey then
    // picks up the key from the same procedure object.
    SPU.setValue(QStringLiteral("@idTipoDocumentoEvento"), ChaveID);
    SPU.setValue(QStringLiteral("@nmTipoDocumento"), ui->edtNome->text().trimmed());
}

void TfrmCadTipoDocumentoEvento::SetDelete() { SPD.setValue(QStringLiteral("@idTipoDocumentoEvento"), ChaveID); }

void TfrmCadTipoDocumentoEvento::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idTipoDocumentoEvento")); }

void TfrmCadTipoDocumentoEvento::Foco() { ui->edtNome->setFocus(); }

void TfrmCadTipoDocumentoEvento::tbtGravaClick() {
    // Blanks alone count as no name, since SetInsert and SetUpdate would trim them down to an
    // empty text.
    if (ui->edtNome->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Nome do Tipo de Documento!"), true);
        ui->edtNome->setFocus();
        return;
    }
    Grava();
}

/*
 * Lists, inserts, alters and deletes drawers in qrvGaveta, each belonging to one plot. The plot is
 * held as the key idJazigo: a row read by SetFields sets it, the locator dialog replaces it, a new
 * record zeroes it, and SetInsert and SetUpdate send it. edtJazigo only shows the text
 * RetornaJazigo makes from that key. tbtGravaClick asks for a code and a plot before it lets the
 * base class save.
 */
#include "registers/ufrmCadGaveta.h"

#include "ui_ufrmCadGaveta.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Dialogos.h"
#include "registers/EstruturaDoCemiterio.h"
#include "registers/ufrmLocalizaJazigo.h"
#include "platform/core/ExceptionGuard.h"

QRV_REGISTRA_JANELA(TfrmCadGaveta)

TfrmCadGaveta::TfrmCadGaveta(QWidget* parent) : TfrmCadDaEstrutura(parent), ui(std::make_unique<Ui::TfrmCadGaveta>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Cód. Gaveta"), QStringLiteral("Cód. Jazigo")});
    SPI.setProcedureName(QStringLiteral("SPIqrvGaveta2"));
    SPU.setProcedureName(QStringLiteral("SPUqrvGaveta2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvGaveta"));
    MaiusculasAoDigitar(ui->edtGaveta);
    // Reads the size of a parameter of SPI, so the insert procedure must be named before this
    // call.
    LarguraDoParametro(ui->edtGaveta, QStringLiteral("@cdGaveta"));
    BtnEdit(ui->edtJazigo, ui->btnJazigo);
    connect(ui->btnJazigo, &QAbstractButton::clicked, this, qrv::guarded([this] { edtJazigoRightButtonClick(); }));
}

TfrmCadGaveta::~TfrmCadGaveta() = default;

void TfrmCadGaveta::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // dsJazigo puts the whole position of the plot into one grid column, such as "Cód:12 Setor: A
    // Quadra: 3 Local: Norte". The inner joins leave out a drawer whose plot or place is not
    // found.
    QRY.add(QStringLiteral("SELECT G.idGaveta, G.cdGaveta, G.idJazigo, 'Cód:' || TRIM(J.cdJazigo) || ' Setor: ' || "
                           "TRIM(J.cdSetor) || ' Quadra: ' || TRIM(J.cdQuadra) || ' Local: ' || TRIM(L.nmLocal) AS dsJazigo "
                           "FROM qrvGaveta G JOIN vwJazigo J ON J.idJazigo = G.idJazigo JOIN qrvLocal L ON L.idLocal = J.idLocal "
                           "WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND G.idGaveta = :idGaveta")).bind("idGaveta", ChaveID);
    // Index 1 is "Cód. Jazigo"; either code must match as a whole, not in part.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") +
                CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? QStringLiteral("J.cdJazigo") : QStringLiteral("G.cdGaveta"),
                                 qrv::db::NameMatch::Equals));
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::registers::OrdemDoCodigo(QStringLiteral("G.cdGaveta")) + LimiteDaLista(20));
}

void TfrmCadGaveta::SetVisible() {
    AdicionaColuna(QStringLiteral("cdGaveta"), QStringLiteral("Cód. Gaveta"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dsJazigo"), QStringLiteral("Jazigo"), 450, dbg, TSemFormato);
}

void TfrmCadGaveta::SetInsert() {
    SPI.setValue("@cdGaveta", ui->edtGaveta->text().trimmed());
    SPI.setValue("@idJazigo", idJazigo);
}

void TfrmCadGaveta::SetUpdate() {
    SPU.setValue("@idGaveta", ChaveID);
    SPU.setValue("@cdGaveta", ui->edtGaveta->text().trimmed());
    SPU.setValue("@idJazigo", idJazigo);
}

void TfrmCadGaveta::SetDelete() { SPD.setValue("@idGaveta", ChaveID); }

void TfrmCadGaveta::SetKey() { ChaveID = SPI.asInteger("@idGaveta"); }

void TfrmCadGaveta::SetFields() {
    // An empty result keeps the key, the code and the plot as they are.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idGaveta");
    ui->edtGaveta->setText(QRY.asString("cdGaveta").trimmed());
    idJazigo = QRY.asInteger("idJazigo");
    RetornaJazigo();
}

void TfrmCadGaveta::RetornaJazigo() { ui->edtJazigo->setText(qrv::registers::TextoDoJazigo(idJazigo)); }

void TfrmCadGaveta::edtJazigoRightButtonClick() {
    TfrmLocalizaJazigo localiza;
    // Leaving the locator with anything but mrOk keeps the plot picked before.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return;
    idJazigo = localiza.idJazigo;
    RetornaJazigo();
}

void TfrmCadGaveta::Foco() { ui->edtGaveta->setFocus(); }

void TfrmCadGaveta::tbtIncluiClick() {
    TfrmCadDaEstrutura::tbtIncluiClick();
    // The new record starts without a plot, so tbtGravaClick refuses it until one is picked.
    idJazigo = 0;
}

void TfrmCadGaveta::tbtGravaClick() {
    // Spaces alone count as empty, in line with the trimmed code that SetInsert and SetUpdate
    // send.
    if (ui->edtGaveta->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Código da Gaveta!"), true);
        ui->edtGaveta->setFocus();
        return;
    }
    // The key is tested, not the text in edtJazigo, because the key is what gets saved.
    if (idJazigo <= 0) {
        MSG_OK(QStringLiteral("Informe o Jazigo da Gaveta!"), true);
        ui->edtJazigo->setFocus();
        return;
    }
    TfrmCadDaEstrutura::tbtGravaClick();
}

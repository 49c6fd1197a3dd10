/*
 * Searches the orders in funOS by order number, contract number or the start of the deceased's
 * name. Montaqry refuses an empty text, assembles the SQL piece by piece in the shared query,
 * opens it and passes the columns to MostraResultado. flCadastraFalecido decides whether orders
 * with or without a body member are searched.
 */
#include "events/ufrmLocalizaOS.h"

#include "ui_ufrmLocalizaOS.h"

#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/NameSearch.h"
#include "records/tbgPessoa.h"

QRV_REGISTRA_JANELA(TfrmLocalizaOS)

TfrmLocalizaOS::TfrmLocalizaOS(QWidget* parent) : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaOS>()) {
    ui->setupUi(this);
    // Needs the widgets setupUi has just created.
    Liga(ui->cmbLocalizaPor, ui->EdtLocaliza, ui->dbg);
}

TfrmLocalizaOS::~TfrmLocalizaOS() = default;

void TfrmLocalizaOS::Montaqry() {
    const QString texto = EdtLocaliza->text().trimmed();
    if (texto.isEmpty()) {
        MSG_OK(QStringLiteral("Digite a informação a ser pesquisada."), true);
        EdtLocaliza->setFocus();
        return;
    }
    // The query object is reused, so the previous search's SQL is dropped before new pieces are
    // added.
    qry.close();
    qry.clear();
    // The contract is outer joined so that orders without one can still be found by number or
    // name; the inner joins require the deceased's person records.
    qry.add(QStringLiteral(
        "SELECT OS.idOS, OS.cdOS AS OS, PC.nmPessoa AS Falecido, PF.dtFalecimento AS Falecimento "
        "FROM funOS OS LEFT OUTER JOIN cntContrato C ON C.idContrato = OS.idContrato "
        "JOIN tbgPessoa PC ON PC.idPessoa = OS.idPessoaFalecida JOIN tbgPessoaFisica PF ON PF.idPessoa = PC.idPessoa"));
    qry.add(flCadastraFalecido ? QStringLiteral("WHERE OS.nmMembroCorpo IS NULL") : QStringLiteral("WHERE OS.nmMembroCorpo IS NOT NULL"));
    // Codes are whole numbers: any other text matches no order or contract.
    const auto numero = NumeroDigitado();
    switch (cmbLocalizaPor->currentIndex()) {
    // "12" looks for contract 12, while "12a" has no number and is searched as -1.
    case 1: qry.add(QStringLiteral("AND C.cdContrato = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1)); break;
    // Matches from the beginning of the name: "Mar" finds "Maria" but not "Ana Maria".
    case 2:
        qry.add(QStringLiteral("AND ") + qrv::db::nameCondition(qry, qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, "PC"),
                                                               qrv::db::NameMatch::StartsWith, texto, "texto"));
        break;
    // Also covers a combo with no selection, whose index is -1.
    default: qry.add(QStringLiteral("AND OS.cdOS = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1));
    }
    // Added last because the conditions above must stand before ORDER BY.
    qry.add(QStringLiteral("ORDER BY OS.cdOS"));
    qry.open();
    // The death date as a date, not as the stored text.
    MostraResultado({{"OS", QStringLiteral("OS"), 50}, {"Falecido", QStringLiteral("Falecido"), 200},
                     {"Falecimento", QStringLiteral("Falecimento"), 90, qrv::ui::TDateColumn}},
                    QStringLiteral("Nenhuma OS foi localizada!"));
}

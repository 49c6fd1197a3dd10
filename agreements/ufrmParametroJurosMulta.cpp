/*
 * Shows and saves the interest and fine percentages of the invoice kind picked with two radio
 * buttons. Opening the window, clicking a radio button and a successful save all end in
 * LeRegistro, which empties the fields and loads the row of the chosen kind. The key found there
 * stays in m_idRegistro and goes back to the stored procedure on save, so a save refers to the row
 * last loaded.
 */
#include "agreements/ufrmParametroJurosMulta.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "ui_ufrmParametroJurosMulta.h"

#include <exception>

using namespace qrv;

QRV_REGISTRA_JANELA(TfrmParametroJurosMulta)

TfrmParametroJurosMulta::TfrmParametroJurosMulta(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmParametroJurosMulta>()) {
    ui->setupUi(this);
    // setChecked does not emit clicked, so this choice runs no query; the first read waits for
    // FormShow.
    ui->rbVenda->setChecked(true);
    for (QRadioButton* rb : {ui->rbVenda, ui->rbManutencao})
        connect(rb, &QRadioButton::clicked, this, qrv::guarded([this] { LeRegistro(); }));
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
}

TfrmParametroJurosMulta::~TfrmParametroJurosMulta() = default;

void TfrmParametroJurosMulta::FormShow() { LeRegistro(); }

int TfrmParametroJurosMulta::tipoEscolhido() const {
    if (ui->rbManutencao->isChecked()) return 1;
    return ui->rbVenda->isChecked() ? 0 : -1;
}

// The key is reset together with the fields, so a kind that has no row is not saved under the key
// of the kind shown before.
void TfrmParametroJurosMulta::LimpaCampos() {
    m_idRegistro = 0;
    ui->edtJuros->SetValor(Money());
    ui->edtMulta->SetValor(Money());
    ui->lblAtualizadoPor->clear();
    ui->lblUltimaAtualizacao->clear();
}

void TfrmParametroJurosMulta::LeRegistro() {
    // Clearing comes before the query, so when it fails or finds nothing the window shows zeros
    // instead of the other kind's rates.
    LimpaCampos();
    db::Query qry(DM->ADOConnection1);
    qry.add(QStringLiteral("SELECT PJ.*, P.nmPessoa"));
    qry.add(QStringLiteral("FROM qrvParametroJurosMulta PJ"));
    qry.add(QStringLiteral("INNER JOIN tbgPessoa P ON P.idPessoa = PJ.idUsuario"));
    qry.add(QStringLiteral("WHERE PJ.flManutencao = :fl"));
    // The radio index serves directly as the column value: 0 reads the sale row, 1 the maintenance
    // row.
    qry.bind(QStringLiteral("fl"), tipoEscolhido());
    qry.open();
    // Without a row the key stays 0, and that 0 is what a later save passes as @idRegistro.
    if (qry.eof()) return;
    m_idRegistro = qry.asInteger(QStringLiteral("idRegistro"));
    ui->edtJuros->SetValor(qry.asMoney(QStringLiteral("prJuros")));
    ui->edtMulta->SetValor(qry.asMoney(QStringLiteral("prMulta")));
    ui->lblAtualizadoPor->setText(QStringLiteral("Atualiado Por: ") + qry.asString(QStringLiteral("nmPessoa")).trimmed());
    ui->lblUltimaAtualizacao->setText(QStringLiteral("Última Atualização: ")
                                      + qry.asDateTime(QStringLiteral("dtRegistro")).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

void TfrmParametroJurosMulta::btnGravarClick() {
    if (tipoEscolhido() < 0) {
        MSG_OK(QStringLiteral("Selecione o Tipo"), true);
        ui->rbVenda->setFocus();
        return;
    }
    const Money juros = ui->edtJuros->Valor();
    // Zero is refused as well as negative rates, and LimpaCampos leaves zero, so a kind without a
    // row needs both rates typed before it can be saved.
    if (juros <= Money()) {
        MSG_OK(QStringLiteral("Informe a porcentagem Juros"), true);
        ui->edtJuros->setFocus();
        return;
    }
    const Money multa = ui->edtMulta->Valor();
    if (multa <= Money()) {
        MSG_OK(QStringLiteral("Informe a porcentagem da Multa"), true);
        ui->edtMulta->setFocus();
        return;
    }
    try {
        db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUqrvParametroJurosMulta"));
        sp.setValue(QStringLiteral("@idRegistro"), m_idRegistro)
            .setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario)
            .setValue(QStringLiteral("@prMulta"), QVariant::fromValue(multa))
            .setValue(QStringLiteral("@prJuros"), QVariant::fromValue(juros))
            .setValue(QStringLiteral("@flManutencao"), tipoEscolhido() == 1);
        sp.execProc();
    } catch (const std::exception&) {
        // The window is not read again after a failure, so the typed rates stay in the fields for
        // another try.
        MSG_OK(QStringLiteral("Erro ao Gerar a Atualização!"), true);
        return;
    }
    // Reading again picks up the key, user and time as the database now holds them, so the next
    // save passes the current key.
    LeRegistro();
}

/*
 * Lists unpaid invoices from one of two queries and turns the ticked rows into a payment link,
 * which is either e-mailed or put on the clipboard. MontaFaturas leaves behind what the buttons
 * need: each invoice's key in its tree item, plus idTipoFatura and nmEmpresa. Both handlers begin
 * with ColetaFaturas, which reads the keys back from the ticked rows, and close the dialog with
 * mrOk only at their end. Any earlier return keeps the dialog open with its ticks.
 */
#include "collection/ufrmVisualizarFaturasEnvio.h"

#include "ui_ufrmVisualizarFaturasEnvio.h"

#include "app/Local.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "collection/EmailDePagamento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmVisualizarFaturasEnvio)

using namespace qrv::cobranca;

namespace {

// The slip routes' column suffixes, in the order the first slip key and number are taken.
const char* const kSufixosDeBoletoFaturasEnvio[] = {"Itau",        "Bradesco", "Caixa",  "BB",     "Santander", "BradescoQRV",
                                                    "Grafeno",     "Safra",    "Sofisa", "C6",     "FinBoleto"};

// Writes a COALESCE over one column per route: "idBoleto" becomes COALESCE(UB.idBoletoItau,
// UB.idBoletoBradesco, ...). The key and the number are both built from the same array, so they
// come from the same route as long as a route fills both columns or neither.
QString primeiroNaoNuloFaturasEnvio(const char* campo) {
    QStringList c;
    for (const char* s : kSufixosDeBoletoFaturasEnvio) c << QStringLiteral("UB.%1%2").arg(QLatin1String(campo), QLatin1String(s));
    return QStringLiteral("COALESCE(%1)").arg(c.join(QStringLiteral(", ")));
}

// Column 0 keeps idFatura under this role and column 3 keeps idBoleto; the column tells them
// apart.
constexpr int kPapelChave = Qt::UserRole;

}  // namespace

TfrmVisualizarFaturasEnvio::TfrmVisualizarFaturasEnvio(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVisualizarFaturasEnvio>()) {
    ui->setupUi(this);
    // setWindowFlags replaces the whole set, so Qt::Dialog has to be repeated here or the window
    // would lose its dialog type.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    LsvFaturas = ui->LsvFaturas;
    lblContrato = ui->lblContrato;
    lblCliente = ui->lblCliente;
    edtEmail = ui->edtEmail;
    btnEnviar = ui->btnEnviar;
    btnCopia = ui->btnCopia;
    // These widths act as minimums: MontaFaturas may widen a column later but does not go below
    // them.
    LsvFaturas->setColumnWidth(0, 70);
    LsvFaturas->setColumnWidth(1, 80);
    LsvFaturas->setColumnWidth(2, 80);
    LsvFaturas->setColumnWidth(3, 170);
    // Qt does not support an exception leaving a slot, so both handlers are connected through
    // qrv::guarded.
    connect(btnEnviar, &QPushButton::clicked, this, qrv::guarded([this] { btnEnviarClick(); }));
    connect(btnCopia, &QPushButton::clicked, this, qrv::guarded([this] { btnCopiaClick(); }));
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmVisualizarFaturasEnvio::~TfrmVisualizarFaturasEnvio() = default;

// Replaces the list with the open invoices of one contract and can be called again for another.
// The type given here overwrites the idTipoFatura set before, and the link is later built with it.
void TfrmVisualizarFaturasEnvio::MontaFaturas(qint64 idContrato, int tipo) {
    idTipoFatura = tipo;
    qrv::db::Query q(DM->ADOConnection1);
    // The two placeholders receive the COALESCE expressions for the slip's key and its number. The
    // later join to B compares the bank as well as idBoleto, so an equal slip id under another
    // bank does not match.
    const QString colunas = QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.dtVencimento, F.dtPago, F.vlPago, "
                                           "%1 AS idBoleto, %2 AS nnNossoNumero, COALESCE(UB.BancoBoleto, '') AS BancoBoleto, "
                                           "B.idFilialEmite ")
                                .arg(primeiroNaoNuloFaturasEnvio("idBoleto"), primeiroNaoNuloFaturasEnvio("nnNossoNumero"));
    // An invoice that never had a slip is listed with empty slip cells.
    const QString boleto = QStringLiteral(
        "LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura "
        "LEFT JOIN vwBoletoUnificado B ON B.idBoleto = UB.idBoleto AND B.idBanco = UB.idBancoBoleto ");
    // Type 10 finds the contract directly in the view's ID column, while the other branch goes
    // from contract to sale to invoice. Both name the parameter :c, so the single bind below
    // serves either text. Both also sort by due date and then by key, which fixes the order in
    // which the keys are collected.
    if (tipo == 10)
        q.setSql(colunas + QStringLiteral("FROM vwFaturaComAcordoQuorvanel F ") + boleto +
                 QStringLiteral("WHERE F.flExcluida = 0 AND F.idTipoFatura = 10 AND F.ID = :c AND F.dtPago IS NULL "
                                "ORDER BY F.dtVencimento, F.idFatura"));
    else
        q.setSql(colunas + QStringLiteral("FROM qrvContrato C JOIN qrvVenda V ON V.idContrato = C.idContrato "
                                          "JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                                          "JOIN cntFatura F ON F.idFatura = FV.idFatura ") +
                 boleto +
                 QStringLiteral("WHERE F.flExcluida = 0 AND F.idTipoFatura = 11 AND C.idContrato = :c AND F.dtPago IS NULL "
                                "ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("c"), idContrato).open();
    LsvFaturas->clear();
    // Emptied before the loop so that a contract without open invoices does not keep the brand of
    // the one listed before.
    nmEmpresa.clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(LsvFaturas);
        item->setText(0, q.asString(QStringLiteral("cdReferencia")));
        item->setData(0, kPapelChave, q.asLargeInt(QStringLiteral("idFatura")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the tick box only once a check state is stored, so the flag alone would not
        // show it.
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, q.asMoney(QStringLiteral("vlFatura")).toReais());
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, q.asDate(QStringLiteral("dtVencimento")).toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(3, q.asString(QStringLiteral("nnNossoNumero")));
        item->setData(3, kPapelChave, q.value(QStringLiteral("idBoleto")));
        item->setText(4, q.asString(QStringLiteral("BancoBoleto")));
        nmEmpresa = MarcaDaFilial(q.asInteger(QStringLiteral("idFilialEmite")));
    }
    // A column is never narrower than its texts (the reference shares its cell with the tick box).
    for (int c = 0; c < LsvFaturas->columnCount(); ++c) {
        // resizeColumnToContents overwrites the width, so the current one is saved first. With 70
        // saved, contents needing 95 give 95 and contents needing 50 go back to 70.
        const int desenhada = LsvFaturas->columnWidth(c);
        LsvFaturas->resizeColumnToContents(c);
        LsvFaturas->setColumnWidth(c, std::max(desenhada, LsvFaturas->columnWidth(c)));
    }
}

bool TfrmVisualizarFaturasEnvio::ColetaFaturas(QList<qint64>& chaves) {
    chaves.clear();
    for (int i = 0; i < LsvFaturas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LsvFaturas->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) chaves << item->data(0, kPapelChave).toLongLong();
    }
    // Set before the empty check, so a refused attempt also replaces the text left by an earlier
    // selection.
    Faturas = FaturasJuntas(chaves);
    if (chaves.isEmpty()) {
        MSG_OK(QStringLiteral("Selecione ao menos uma fatura"));
        LsvFaturas->setFocus();
        return false;
    }
    return true;
}

void TfrmVisualizarFaturasEnvio::btnEnviarClick() {
    QList<qint64> chaves;
    if (!ColetaFaturas(chaves)) return;
    // The test runs on the untrimmed text: a field of blanks passes it and reaches ValidaEmail as
    // an empty string.
    if (edtEmail->text().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Email"));
        edtEmail->setFocus();
        return;
    }
    const QString email = edtEmail->text().trimmed();
    if (!ValidaEmail(email)) {
        MSG_OK(QStringLiteral("Verifique se o campo email foi preenchido corretamente!"));
        edtEmail->setFocus();
        return;
    }
    const QUrl link = LinkDasFaturas(qrv::app::PaginaDeBoletos(*objLocal), idTipoFatura, chaves);
    // A false result returns with the dialog still open and the ticks kept, so the user can try
    // again. The success message and mrOk depend on true.
    if (!EnviaEmailAvisando(ConfiguracaoPadrao(qrv::app::ContaDeEmailPadrao(*objLocal)), qrv::app::OpcoesDeConexao(*objLocal),
                            QStringLiteral("Pagamento ") + nmEmpresa + QStringLiteral("!"), email,
                            QStringLiteral("Mantenha seu plano ") + nmEmpresa + QStringLiteral(" em dia!"), CorpoDasFaturas(link)))
        return;
    MSG_OK(QStringLiteral("Cobrança enviada com sucesso!"));
    done(qrv::ui::mrOk);
}

// Builds the same link as btnEnviarClick but does not need an e-mail address. It also ends with
// mrOk, so the dialog's result does not tell a copy from a sent mail.
void TfrmVisualizarFaturasEnvio::btnCopiaClick() {
    QList<qint64> chaves;
    if (!ColetaFaturas(chaves)) return;
    const QUrl link = LinkDasFaturas(qrv::app::PaginaDeBoletos(*objLocal), idTipoFatura, chaves);
    QGuiApplication::clipboard()->setText(TextoCopiadoDasFaturas(link));
    MSG_OK(QStringLiteral("Texto Copiado Para Área de Transferência"));
    done(qrv::ui::mrOk);
}

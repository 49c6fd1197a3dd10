/*
 * Prints the existing slips of three contracts over a range of months as one report and marks them
 * printed afterwards. The button's handler checks the contracts and months, reads the rows,
 * prepares frxReport with them and compares the slip counts before it opens the preview. The
 * preview's callback then runs MarcaImpressos, which takes its rows from frxReport, so the report
 * must still hold the prepared data set at that point.
 */
#include "banking/ufrmImpBoletoMultiplo.h"

#include "platform/db/Transaction.h"
#include "ui_ufrmImpBoletoMultiplo.h"

#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "banking/BoletoUnificado.h"
#include "banking/ImpressaoDeBoleto.h"
#include "platform/core/ExceptionGuard.h"
#include "banking/ErrosDeBoleto.h"
#include "platform/report/preview/Printing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpBoletoMultiplo)

TfrmImpBoletoMultiplo::TfrmImpBoletoMultiplo(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpBoletoMultiplo>()) {
    ui->setupUi(this);
    edtContrato1 = ui->edtContrato1;
    edtContrato2 = ui->edtContrato2;
    edtContrato3 = ui->edtContrato3;
    edtMesInicial = ui->edtMesInicial;
    edtMesFinal = ui->edtMesFinal;
    chbProtocolo = ui->chbProtocolo;
    btnVisualizar = ui->btnVisualizar;
    // With a mask set, text() keeps the slash but drops the blanks, so an empty field reads "/"
    // and Mes builds "01//", which is no date.
    for (QLineEdit* mes : {edtMesInicial, edtMesFinal}) mes->setInputMask(QStringLiteral("99/9999; "));
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
}

TfrmImpBoletoMultiplo::~TfrmImpBoletoMultiplo() = default;

void TfrmImpBoletoMultiplo::FormShow() {
    TfrmSimples::FormShow();
    edtContrato1->setFocus();
}

// The text "03/2024" becomes "01/03/2024" and parses to 1 March 2024. Text that ValidaData refuses
// gives a null date, which the caller detects with isValid().
QDate TfrmImpBoletoMultiplo::Mes(const QLineEdit* edt) {
    const QString data = QStringLiteral("01/") + edt->text();
    return ValidaData(data, true) ? QDate::fromString(data, QStringLiteral("dd/MM/yyyy")) : QDate();
}

void TfrmImpBoletoMultiplo::btnVisualizarClick() {
    const TIntegerEdt* contratos[] = {edtContrato1, edtContrato2, edtContrato3};
    for (int i = 0; i < 3; ++i) {
        if (contratos[i]->Valor() > 0) continue;
        MSG_OK(QStringLiteral("Informe o %1º Contrato!").arg(i + 1), true);
        const_cast<TIntegerEdt*>(contratos[i])->setFocus();
        return;
    }
    const QDate de = Mes(edtMesInicial);
    if (!de.isValid()) {
        MSG_OK(QStringLiteral("A primeira data digitada está errada!"), true);
        edtMesInicial->setFocus();
        return;
    }
    const QDate ate = Mes(edtMesFinal);
    if (!ate.isValid()) {
        MSG_OK(QStringLiteral("A segunda data digitada está errada!"), true);
        edtMesFinal->setFocus();
        return;
    }
    // Both dates are the first day of their month, so the same month in both fields passes and
    // prints that single month.
    if (de > ate) {
        MSG_OK(QStringLiteral("ERRO: A primeira data de vencimento não deve ser maior que a segunda!"), true);
        edtMesInicial->setFocus();
        return;
    }

    // Same order as the fields: codigos[i], folhas[i] and the line of the message for contract i
    // all rely on one index.
    QList<qint64> codigos;
    for (const TIntegerEdt* c : contratos) codigos << c->Valor();
    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    if (!qrv::janelas::LeRelatorio(this, [&](qrv::janelas::LeituraDoRelatorio& leitura) {
            qrv::janelas::EsperaCarregando espera(QStringLiteral("Verificando boletos...\rAguarde..."));
            linhas = qrv::boleto::LinhasDoBoletoMultiplo(DM->ADOConnection1, codigos, de, ate, leitura.abertura());
            const QString periodo = chbProtocolo->isChecked()
                                        ? qrv::boleto::PeriodoDoBoleto(edtMesInicial->text(), edtMesFinal->text())
                                        : QString();
            qrv::boleto::PreparaBoletoUnificado(frxReport, linhas, QString(), periodo);
        }))
        return;

    // The sheets of each contract: its number of slips.
    const int contrato = linhas->fieldIndex(QStringLiteral("cdContrato"));
    const int quantidade = linhas->fieldIndex(QStringLiteral("QtdFaturas"));
    // Each row carries its contract's total, so the value is assigned and not summed: rows that
    // all say 12 give 12. A contract with no row keeps 0.
    int folhas[3] = {0, 0, 0};
    for (int r = 0; r < linhas->rowCount(); ++r)
        for (int i = 0; i < 3; ++i)
            if (linhas->value(r, contrato).toLongLong() == codigos[i]) folhas[i] = linhas->value(r, quantidade).toInt();
    // Two comparisons cover all three contracts: 12, 12 and 11 pass the first and differ in the
    // second.
    if (folhas[0] != folhas[1] || folhas[1] != folhas[2]) {
        QStringList linhasDaMensagem;
        for (int i = 0; i < 3; ++i)
            linhasDaMensagem << QStringLiteral("    O contrato %1 possui %2 folhas.").arg(codigos[i]).arg(folhas[i]);
        MSG_OK(QStringLiteral("Não é possível imprimir os três boletos, pois eles não têm a mesma quantidade de "
                              "folhas!\r\r") +
                   linhasDaMensagem.join(QLatin1Char('\r')),
               true);
        return;
    }
    // One preview can report several outputs. After the first print or PDF this flag makes the
    // later ones return at once, and other kinds of output mark nothing.
    bool marcados = false;
    qrv::report::showPreview(frxReport, this, [this, &marcados](qrv::report::Output saida) {
        if (marcados || (saida != qrv::report::Output::Printed && saida != qrv::report::Output::Pdf)) return;
        MarcaImpressos();
        marcados = true;
    });
}

void TfrmImpBoletoMultiplo::MarcaImpressos() {
    // The rows come from the report and not from the form's fields, so the slips marked are the
    // ones that were shown.
    const qrv::report::DataSet* linhas = frxReport.dataSet(QStringLiteral("BoletosBradesco")).get();
    const int banco = linhas->fieldIndex(QStringLiteral("idBancoBoleto"));
    const int boleto = linhas->fieldIndex(QStringLiteral("idBoleto"));
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::Transaction transacao(con);
    try {
        for (int r = 0; r < linhas->rowCount(); ++r)
            qrv::boleto::MarcaBoletoImpresso(linhas->value(r, banco).toInt(), linhas->value(r, boleto).toInt());
        // Reached only when no row threw. An exception skips the commit and goes to the catch,
        // which rolls back and tells the clerk.
        transacao.commit();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Erro: os boletos não foram marcados como impressos.\r") +
                   transacao.rollbackAndTell(qrv::boleto::MensagemDoErro(e)),
               true);
    }
}

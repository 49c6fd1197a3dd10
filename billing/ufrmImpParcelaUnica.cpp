/*
 * Previews the yearly single installments for one branch and plan or for all of them. The button
 * accepts only an annual reference, builds the filter from its year, reads the rows as coupons or
 * bank slips and then loads the layout that fits them. The typed year goes into the filter, while
 * the period shown on the print is the year after it.
 */
#include "billing/ufrmImpParcelaUnica.h"

#include "ui_ufrmImpParcelaUnica.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "billing/BoletosDoCarne.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmImpCarnePai.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmImpParcelaUnica)

using namespace qrv::faturas;
using namespace qrv::janelas;

TfrmImpParcelaUnica::TfrmImpParcelaUnica(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpParcelaUnica>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    edtInicio = ui->edtInicio;
    rbCarne = ui->rbCarne;
    rbBoleto = ui->rbBoleto;
    cbbPlano = ui->cbbPlano;
    chbExibirProtocolo = ui->chbExibirProtocolo;
    btnVisualizar = ui->btnVisualizar;
    // Digits only, with a space for an unfilled place, so the text may be incomplete when the
    // button is clicked.
    edtInicio->setInputMask(QStringLiteral("99/9999; "));
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
}

TfrmImpParcelaUnica::~TfrmImpParcelaUnica() = default;

void TfrmImpParcelaUnica::FormShow() {
    TfrmSimples::FormShow();
    MontaFilial();
    MontaPlanoManutencao();
    cbbFilial->setFocus();
}

void TfrmImpParcelaUnica::MontaFilial() { MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --")); }

void TfrmImpParcelaUnica::MontaPlanoManutencao() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao FROM qrvPlanoManutencao ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmPlanoManutencao")));
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaPlanoManutencao.SQL"));
    MontaCbb(QStringLiteral("-- TODOS OS PLANOS --"), QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"),
             cbbPlano, q, true);
}

void TfrmImpParcelaUnica::btnVisualizarClick() {
    const QString referencia = edtInicio->text();
    // Month 00 marks an annual reference: "00/2024" passes and "05/2024" is refused.
    if (referencia.left(2) != QLatin1String("00")) {
        MSG_OK(QStringLiteral("Somente a Referência Anual!"));
        edtInicio->setFocus();
        return;
    }
    // Position 3 follows the two month digits and the slash, so "00/2024" gives "2024". A
    // reference left at "00/20" gives "20", which the length test below refuses.
    const QString anoDigitado = referencia.mid(3).trimmed();
    bool ok = false;
    const int ano = anoDigitado.toInt(&ok);
    if (anoDigitado.size() < 4 || !ok) {
        MSG_OK(QStringLiteral("Preencha a Referência Completa!"));
        edtInicio->setFocus();
        return;
    }
    FiltroDaParcelaUnica filtro;
    filtro.ano = ano;
    // A negative key becomes 0, the same value that stands for all plans on the next line.
    filtro.idFilial = std::max(0, CbbChave(cbbFilial));
    filtro.idPlano = cbbPlano->currentIndex() > 0 ? CbbChave(cbbPlano) : 0;

    // Every qualifying contract prints: the last sheet (or group of three) may be partly filled.
    const bool carne = rbCarne->isChecked();
    // Makes a callback that passes the builder's query to SalvaTextoSQL under the given file name.
    // The name is captured by value because the temporary string it comes from may be gone when
    // the callback runs.
    const auto salva = [](const QString& nome) {
        return [nome](const qrv::db::Query& q) { objLocal->SalvaTextoSQL(q, nome); };
    };
    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    if (!LeRelatorio(this, [&](LeituraDoRelatorio& leitura) {
            linhas = carne ? MontaParcelaUnicaCarne(DM->ADOConnection1, filtro, TfrmImpCarnePai::CopyrightDoCarne(),
                                                    salva(QStringLiteral("QRV_ParcelaUnicaCarne.sql")), leitura.abertura())
                           : MontaParcelaUnicaBoleto(DM->ADOConnection1, filtro, salva(QStringLiteral("QRV_ParcelaUnicaBoleto.sql")),
                                                     leitura.abertura());
        }))
        return;
    // The layout is loaded only after a successful read, so an unsuccessful one leaves frxReport
    // as it was last shown.
    frxReport.load(carne ? QStringLiteral("ParcelaUnica.fr3") : QStringLiteral("ParcelaUnicaBoleto.fr3"));
    frxReport.setNow(DataServidor());
    // Both names share the same rows, so the data is read once and either layout can be bound
    // without a further choice here.
    frxReport.setDataSet(QStringLiteral("frxDBDataset1"), linhas);
    frxReport.setDataSet(QStringLiteral("BoletosBradesco"), linhas);
    // A typed "00/2024" gives "01/2025 a 12/2025" in both period variables.
    const QString proximo = QString::number(ano + 1);
    const QString competencia = QStringLiteral("01/") + proximo + QStringLiteral(" a 12/") + proximo;
    frxReport.setVariable(QStringLiteral("ExibirProtocolo"),
                          chbExibirProtocolo->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    frxReport.setVariable(QStringLiteral("Periodo"), QStringLiteral("Período: ") + competencia);
    frxReport.setVariable(QStringLiteral("PeriodoCompetencia"), competencia);
    qrv::report::showPreview(frxReport, this);
}

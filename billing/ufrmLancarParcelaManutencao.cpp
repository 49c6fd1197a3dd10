/*
 * Lets the user choose a launch type, a value option and a reference range for a maintenance
 * booklet, showing the plan's prices that go with the type. FormShow fills the types first, then
 * the plan row that depends on the selected type, then the default range; a later choice of type
 * rebuilds the plan row. OK passes through Recusa, which checks the typed texts first and queries
 * the database last. Nothing is written here: the opener sets the contract, plan, start date and
 * anniversary flag before showing the dialog and acts on the fields after mrOk.
 */
#include "billing/ufrmLancarParcelaManutencao.h"

#include "ui_ufrmLancarParcelaManutencao.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "records/cntFatura.h"
#include "billing/ReferenciaDeMes.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/ItemComChave.h"

using qrv::registros::faturas::FaturaComValorPago;

QRV_REGISTRA_JANELA(TfrmLancarParcelaManutencao)

namespace {

// The plan's value columns (old, current, new) for the months between two installments.
QStringList colunasDeValor(int intervaloMeses) {
    // The order old, current, new matches the rgValor indexes, so keep it in each case. An
    // interval of 3 gives the three quarterly columns. Any interval not listed, including the 0
    // that a null value converts to, gives an empty list, and the plan row then shows its name
    // without prices.
    switch (intervaloMeses) {
    case 1: return {"vlParcelaAntiga", "vlParcela", "vlParcelaNova"};
    case 2: return {"vlParcelaBimestralAntiga", "vlParcelaBimestral", "vlParcelaBimestralNova"};
    case 3: return {"vlParcelaTrimestralAntiga", "vlParcelaTrimestral", "vlParcelaTrimestralNova"};
    case 6: return {"vlParcelaSemestralAntiga", "vlParcelaSemestral", "vlParcelaSemestralNova"};
    case 12: return {"vlParcelaAnualAntiga", "vlParcelaAnual", "vlParcelaAnualNova"};
    default: return {};
    }
}

}  // namespace

TfrmLancarParcelaManutencao::TfrmLancarParcelaManutencao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLancarParcelaManutencao>()) {
    ui->setupUi(this);
    lvPlano = ui->lvPlano;
    cbbTipoLancamento = ui->cbbTipoLancamento;
    rgValor = ui->rgValor;
    EdtIni = ui->EdtIni;
    EdtFim = ui->EdtFim;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    lvPlano->setColumnWidth(0, 200);
    qrv::ui::marcaOpcao(*rgValor, 1);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list does not trigger it. That is why FormShow calls MontaPlanoManutencao itself.
    connect(cbbTipoLancamento, &QComboBox::activated, this, qrv::guarded([this](int) { MontaPlanoManutencao(); }));
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmLancarParcelaManutencao::~TfrmLancarParcelaManutencao() = default;

void TfrmLancarParcelaManutencao::FormShow() {
    TfrmSimples::FormShow();
    // The types must be loaded before the plan, whose price columns depend on the key selected in
    // cbbTipoLancamento.
    MontaTipoLancamento();
    MontaPlanoManutencao();
    EdtIni->setText(InicioManutencao.toString(QStringLiteral("MM/yyyy")));
    // The last month launched by default is the setting's; without a date in it (the group has not
    // set one), December of the first month's year, the last month a launch of one year may reach.
    const QVariant ate = VolteParametro(QStringLiteral("FORMATAR FATURA ATE"), QStringLiteral("vlData"));
    const QDateTime dataFim = ate.isNull() ? QDateTime() : qrv::db::sqlDateTime(ate);
    EdtFim->setText(dataFim.isValid() ? dataFim.toString(QStringLiteral("MM/yyyy"))
                                      : QStringLiteral("12/") + InicioManutencao.toString(QStringLiteral("yyyy")));
    cbbTipoLancamento->setFocus();
}

void TfrmLancarParcelaManutencao::MontaTipoLancamento() {
    cbbTipoLancamento->clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idTipoLancamento, nmTipoLancamento FROM qrvTipoLancamento "
                            "WHERE flDesativado = 0 ORDER BY nmTipoLancamento"));
    for (q.open(); !q.eof(); q.next())
        cbbTipoLancamento->addItem(q.asString(QStringLiteral("nmTipoLancamento")).trimmed(),
                                   q.asInteger(QStringLiteral("idTipoLancamento")));
    if (cbbTipoLancamento->count() > 0) cbbTipoLancamento->setCurrentIndex(0);
}

void TfrmLancarParcelaManutencao::MontaPlanoManutencao() {
    // This runs again after each choice of type, so the previous row has to go first.
    lvPlano->clear();
    // The months between installments belong to the launch type, not to the plan. They pick which
    // three of the plan's price columns are shown.
    const QVariant intervalo = Volte(QStringLiteral("SELECT nnIntervaloMeses FROM qrvTipoLancamento WHERE idTipoLancamento = :t"),
                                     QStringLiteral("nnIntervaloMeses"), {{QStringLiteral("t"), CbbChave(cbbTipoLancamento)}});
    const QStringList colunas = colunasDeValor(intervalo.toInt());
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT * FROM qrvPlanoManutencao WHERE idPlanoManutencao = :p"));
    for (q.bind(QStringLiteral("p"), idPlano).open(); !q.eof(); q.next()) {
        QStringList linha{q.asString(QStringLiteral("nmPlanoManutencao")).trimmed()};
        for (const QString& c : colunas) linha << ISNULL_Float_ToStr(q.value(c), QStringLiteral("%m"), {});
        lvPlano->addTopLevelItem(new QTreeWidgetItem(linha));
    }
}

QString TfrmLancarParcelaManutencao::Recusa(QWidget*& foco) const {
    using namespace qrv::faturas;
    // The refusals below concern the first reference or the range as a whole, so the focus stays
    // on EdtIni; only an invalid final reference moves it to EdtFim.
    foco = EdtIni;
    const QString ini = EdtIni->text(), fim = EdtFim->text();
    // The single installment has one reference, so both texts must be identical as typed. Its
    // month is the due month, which is why '00' gets a message of its own before the dates are
    // parsed.
    const bool anuidade = CbbChave(cbbTipoLancamento) == kTipoAnuidade;
    if (anuidade && ini != fim) return QStringLiteral("Quando for anuidade/parcela única, as referências devem ser iguais.");
    if (anuidade && ini.left(2) == QLatin1String("00"))
        return QStringLiteral("O mês não pode ser '00'. Informe o mês que será o mês/ano do vencimento.");
    const QDate inicio = PrimeiroDiaDaReferencia(ini);
    if (!inicio.isValid()) return QStringLiteral("A Referência inicial é inválida!");
    const QDate final_ = PrimeiroDiaDaReferencia(fim);
    if (!final_.isValid()) {
        foco = EdtFim;
        return QStringLiteral("A Referência final é inválida!");
    }
    if (inicio > final_) return QStringLiteral("O mês inicial não pode ser maior que o mês final!");
    // Without the anniversary flag both references must share a year: 03/2024 to 12/2024 passes,
    // 11/2024 to 02/2025 does not. With the flag the year may change, but a start of 05/2024
    // reaches 05/2025 at most, and 06/2025 is refused.
    if (!flLancamentoAniversario && AnoDaReferencia(ini) != AnoDaReferencia(fim))
        return QStringLiteral("Os anos das Referências não podem ser diferentes!");
    // A launch by anniversary spans at most one year from its first month.
    if (flLancamentoAniversario && final_ > inicio.addYears(1))
        return QStringLiteral("Os anos das Referências não podem ser Maior que 1 ano!");
    // Counts the contract's paid invoices whose reference starts with '00', the annual ones, in
    // booklets of the first reference's year. The check does not depend on the launch type, so a
    // paid annual invoice also blocks a monthly launch for that year.
    const QVariant pagas = Volte(
        QStringLiteral("SELECT COUNT(*) AS Qtd FROM qrvCarne C INNER JOIN qrvFaturaCarne FC ON FC.idCarne = C.idCarne "
                       "INNER JOIN cntFatura F ON F.idFatura = FC.idFatura WHERE C.idContrato = :c "
                       "AND C.nnAnoCompetencia = :ano AND F.cdReferencia LIKE '00%' AND ") +
            FaturaComValorPago(QStringLiteral("F")),
        QStringLiteral("Qtd"), {{QStringLiteral("c"), idContrato}, {QStringLiteral("ano"), inicio.year()}});
    if (pagas.toInt() > 0) return QStringLiteral("O cliente Já possui a Anuidade Paga para o Ano Informado!");
    return {};
}

void TfrmLancarParcelaManutencao::btnOKClick() {
    QWidget* foco = nullptr;
    const QString recusa = Recusa(foco);
    // Recusa sets foco on its first line, so the pointer is not null when a refusal reaches
    // setFocus.
    if (recusa.isEmpty()) return done(qrv::ui::mrOk);
    MSG_OK(recusa, true);
    foco->setFocus();
}

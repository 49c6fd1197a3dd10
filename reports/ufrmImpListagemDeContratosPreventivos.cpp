/*
 * Lists contracts of pre-need plans by the end of their grace period, from one query that becomes
 * the report's single data set. The combos for regional, administrative branch and branch form a
 * chain: filling a lower one reads the choice in those above it, so they are filled from the top
 * down, both at the start and after a choice. MontaRelatorio reads the dates and combos directly
 * when it runs and keeps no copy of them, so the dates must have passed FiltrosValidos by then.
 */
#include "reports/ufrmImpListagemDeContratosPreventivos.h"

#include "ui_ufrmImpListagemDeContratosPreventivos.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpListagemDeContratosPreventivos)

TfrmImpListagemDeContratosPreventivos::TfrmImpListagemDeContratosPreventivos(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpListagemDeContratosPreventivos>()) {
    ui->setupUi(this);
    cbbRegional = ui->cbbRegional;
    cbbFilialAdm = ui->cbbFilialAdm;
    cbbFilial = ui->cbbFilial;
    edtDtInicio = ui->edtDtInicio;
    edtDtFim = ui->edtDtFim;
    btnImprimir = ui->btnImprimir;
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, edtDtInicio, edtDtFim);
    LigaVisualiza(btnImprimir);
    // A regional refills the administrative branches and the branches; an administrative branch
    // refills the branches (each back on its first item).
    connect(cbbRegional, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this](int) {
                // Comes before MontaFiliais, which reads cbbFilialAdm. In the other order the
                // branches would be narrowed by an administrative branch that belongs to the
                // previous regional.
                MontaFiliaisAdministrativas();
                MontaFiliais();
            }));
    // QComboBox emits activated on a choice by the user and not when code changes the current
    // item, so refilling this combo from the regional does not run this handler as well.
    connect(cbbFilialAdm, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this](int) { MontaFiliais(); }));
}

TfrmImpListagemDeContratosPreventivos::~TfrmImpListagemDeContratosPreventivos() = default;

// Top down, since each of the last two calls reads the combos filled before it.
void TfrmImpListagemDeContratosPreventivos::MontaFiltros() {
    MontaRegionais();
    MontaFiliaisAdministrativas();
    MontaFiliais();
}

void TfrmImpListagemDeContratosPreventivos::MontaRegionais() {
    MontaCbbDaConsulta(cbbRegional,
                       QStringLiteral("SELECT idRegional, nmRegional FROM tbgRegional ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmRegional")),
                       QStringLiteral("idRegional"), QStringLiteral("nmRegional"), QStringLiteral("-- TODAS AS REGIONAIS --"), 0);
}

void TfrmImpListagemDeContratosPreventivos::MontaFiliaisAdministrativas() {
    // The first entry, and a combo with nothing selected, give 0, which makes ":regional = 0" true
    // and lets all rows through. With key 3 the condition comes down to idRegional = 3.
    const int regional = cbbRegional->currentIndex() > 0 ? CbbChave(cbbRegional) : 0;
    MontaCbbDaConsulta(cbbFilialAdm,
                       QStringLiteral("SELECT idFilialAdministrativa, nmFilialAdministrativa FROM tbgFilialAdministrativa "
                                      "WHERE (:regional = 0 OR idRegional = :regional) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilialAdministrativa")),
                       QStringLiteral("idFilialAdministrativa"), QStringLiteral("nmFilialAdministrativa"),
                       QStringLiteral("-- TODAS AS FILIAIS ADM. --"), 0, {{QStringLiteral("regional"), regional}});
}

// The two choices add up: regional 3 with no administrative branch chosen gives the branches of
// regional 3, and choosing administrative branch 8 as well leaves those that have both keys. The
// regional tested here is the one stored on the branch itself, while MontaRelatorio reaches it
// through the administrative branch.
void TfrmImpListagemDeContratosPreventivos::MontaFiliais() {
    const int regional = cbbRegional->currentIndex() > 0 ? CbbChave(cbbRegional) : 0;
    const int administrativa = cbbFilialAdm->currentIndex() > 0 ? CbbChave(cbbFilialAdm) : 0;
    MontaCbbDaConsulta(cbbFilial,
                       QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE (:regional = 0 OR idRegional = :regional) "
                                      "AND (:adm = 0 OR idFilialAdministrativa = :adm) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("-- TODAS AS FILIAIS --"), 0,
                       {{QStringLiteral("regional"), regional}, {QStringLiteral("adm"), administrativa}});
}

bool TfrmImpListagemDeContratosPreventivos::FiltrosValidos() {
    // Either date wrong: the information icon, and the start date takes the focus.
    if (DataDoFiltro(edtDtInicio->text()).isValid() && DataDoFiltro(edtDtFim->text()).isValid()) return true;
    MSG_OK(QStringLiteral("Data inválida, verifique"), false);
    edtDtInicio->setFocus();
    return false;
}

void TfrmImpListagemDeContratosPreventivos::MontaRelatorio() {
    // Conditions and parameters are collected first because they are used apart: the text goes
    // into the WHERE and the values are bound at the end. The aliases C, F, FA and R are those of
    // the joins below.
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("C.dtCarencia"), DataDoFiltro(edtDtInicio->text()), DataDoFiltro(edtDtFim->text()), QStringLiteral("carencia"))
        .escolha(QStringLiteral("F.idFilial"), cbbFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("FA.idFilialAdministrativa"), cbbFilialAdm, QStringLiteral("adm"))
        .escolha(QStringLiteral("R.idRegional"), cbbRegional, QStringLiteral("regional"));
    const qrv::db::Dialect dialeto(qryRelatorio.connection());
    qryRelatorio.close();
    qryRelatorio.clear();
    // A null date satisfies neither comparison and falls to the ELSE, as does a date equal to the
    // current moment. GETDATE() carries the time, so a grace period ending today at midnight
    // already counts as over.
    qryRelatorio.add(QStringLiteral(
        "SELECT UPPER(PM.nmPlanoManutencao) AS nmPlanoManutencao, F.nmFilial, C.cdContrato, P.nmPessoa, C.dtCarencia, "
        "CASE WHEN C.dtCarencia < GETDATE() THEN 'SIM' WHEN C.dtCarencia > GETDATE() THEN 'NÃO' ELSE 'NÃO DEFINIDO' END AS ForaDaCarencia, "));
    // Month and year of the grace period's end against those of now ("mm/yyyy" of "dd/mm/yyyy").
    qryRelatorio.add(QStringLiteral("CASE WHEN SUBSTR(%1, 4, 7) = SUBSTR(%2, 4, 7) THEN 'SIM' ELSE 'NÃO' END AS CarenciaMesAtual, ")
                         .arg(dialeto.dateText(QStringLiteral("C.dtCarencia")), dialeto.dateText(QStringLiteral("GETDATE()"))));
    // These are inner joins, so a contract appears only if its branch has an administrative branch
    // and that one has a regional.
    qryRelatorio.add(QStringLiteral(
        "R.nmRegional, FA.nmFilialAdministrativa "
        "FROM qrvContrato C JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao "
        "JOIN tbgFilial F ON F.idFilial = C.idFilial "
        "JOIN tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa "
        "JOIN tbgRegional R ON R.idRegional = FA.idRegional JOIN tbgPessoa P ON P.idPessoa = C.idPessoa"));
    // The name condition stands first after WHERE, which lets filtros.texto() follow with its own
    // " AND ". It is given the query itself, so the call belongs after clear().
    qryRelatorio.add(QStringLiteral("WHERE ") +
                     qrv::db::nameCondition(qryRelatorio, qrv::db::NameColumn("PM.nmPlanoManutencao"), qrv::db::NameMatch::Contains,
                                            kPalavraDoPlanoPreventivo, QStringLiteral("preventivo")) +
                     filtros.texto());
    // From the widest unit to the narrowest, so the rows of one regional, administrative branch
    // and branch stay together.
    qryRelatorio.add(QStringLiteral("ORDER BY ") +
                     qrv::db::nameOrder({QStringLiteral("R.nmRegional"), QStringLiteral("FA.nmFilialAdministrativa"), QStringLiteral("F.nmFilial"),
                                         QStringLiteral("PM.nmPlanoManutencao")}));
    qryRelatorio.bind(filtros.parametros());
    AbreConsulta(qryRelatorio);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpListagemDeContratosPreventivos::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

// TfrmCadContrato: the list query with its searches, and the lists of "Dados do Contrato", of the
// holder and of the plot text.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"
#include "ui_ufrmCadContratoTitular.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/ListaDeContratos.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/ModeloConsulta.h"

#include <QSignalBlocker>
#include <algorithm>

using namespace qrv::contratos;

// Rebuilds the paged contract query and refills the combo boxes and the plot text of the form.
// MontaQry gathers the key and search conditions first and then gives the same set to the page
// query and to the row count. Most lists go through MontaCbbDaConsulta, with the SQL, the key and
// text columns, the first item and the key to select. Some lists depend on another box: the
// collectors on the chosen place, the birth cities on the chosen state, so that box must be filled
// and set first. The plans are the exception, since qryPlano stays open after filling and
// PlanoEscolhido reads its rows later.
void TfrmCadContrato::MontaQry(bool PreencherCampos) {
    const bool localizando = Op == TOperacao::l;
    // Has to come before the binds below, because their values belong to the SQL text that is
    // added only at the end.
    QRY.clear();
    // The list starts empty: only a search or a saved contract fills it.
    const bool vazia = !(localizando || PreencherCampos);
    CondicoesDaBusca condicoes;
    if (FiltraPelaChave(PreencherCampos)) {
        // Each condition opens with AND, so the key and the search can be appended one after the
        // other and both apply.
        condicoes.doContrato += QStringLiteral(" AND C.idContrato = :ChaveID");
        QRY.bind(QStringLiteral("ChaveID"), ChaveID);
    }
    if (localizando) {
        // The combo index is cast directly to BuscaDeContrato, so the items of cmbLocalizaPor must
        // stay in the order of the enum's values. QRY is passed along with the search text.
        const CondicoesDaBusca busca = CondicaoDeBusca(QRY, static_cast<BuscaDeContrato>(cmbLocalizaPor->currentIndex()),
                                                       EdtTextoLocaliza->text());
        condicoes.doContrato += busca.doContrato;
        condicoes.dasLinhas += busca.dasLinhas;
    }
    QRY.add(PaginaDeContratos(QRY.connection().backend(), vazia, condicoes));
    // The count takes the same vazia and condicoes as the page query; if the two differed, the
    // grid's total would not match the rows it can page through.
    qrv::ui::modeloDaGrade(*dbg)->lePorPaginas(kLinhasPorPagina, ContagemDeContratos(vazia, condicoes));
}

// ---- "Dados do Contrato" -----------------------------------------------------------------------------

void TfrmCadContrato::MontaFilial() {
    MontaCbbDaConsulta(ui->cbbLocal,
                       QStringLiteral("SELECT idLocal, nmLocal FROM qrvLocal ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")),
                       QStringLiteral("idLocal"), QStringLiteral("nmLocal"), QStringLiteral("-- ESCOLHA O LOCAL --"), 0);
}

void TfrmCadContrato::MontaTipoContrato() {
    MontaCbbDaConsulta(ui->cbbTipo,
                       QStringLiteral("SELECT idTipoContrato, nmTipoContrato FROM qrvTipoContrato ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmTipoContrato")),
                       QStringLiteral("idTipoContrato"), QStringLiteral("nmTipoContrato"), QString(), 0);
}

void TfrmCadContrato::MontaPlanoManutencao() {
    // A new contract is offered only active plans; an existing one keeps showing a deactivated plan.
    const int escolhido = CbbChave(ui->cbbPlano);
    // The chosen key was read just above because the refill below replaces the items of the box.
    qryPlano.clear();
    qryPlano.add(QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao, flExigeJazigo, flAssociado, dtDesativado, "
                                "flPlanoFuncionario, flPreventivo FROM qrvPlanoManutencao"));
    // Only an insertion narrows the list; in any other operation deactivated plans are listed too.
    if (Op == TOperacao::i) qryPlano.add(QStringLiteral(" WHERE dtDesativado IS NULL"));
    qryPlano.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmPlanoManutencao")));
    qryPlano.open();
    objLocal->SalvaTextoSQL(qryPlano, QStringLiteral("MontaPlanoManutencao.SQL"));
    MontaCbb(QStringLiteral("-- ESCOLHA UM PLANO DE MANUTENÇÃO --"), QStringLiteral("idPlanoManutencao"),
             QStringLiteral("nmPlanoManutencao"), ui->cbbPlano, qryPlano, false);
    // The plan chosen before stays chosen while it is listed; otherwise the first item asks for one.
    const QSignalBlocker bloqueio(ui->cbbPlano);
    // Signals are blocked so that putting the choice back does not look like a change made by the
    // user. If plan 7 is still listed at index 3, index 3 is set; if it is gone, the negative
    // index is raised to 0, the first item.
    ui->cbbPlano->setCurrentIndex(std::max(RetornaIndexComboBox(ui->cbbPlano, escolhido), 0));
}

// Tells whether a flag column of the chosen plan is non-zero. It reads the rows
// MontaPlanoManutencao left in qryPlano, so it answers false until that method has run, and the
// column has to be in its SELECT.
bool TfrmCadContrato::PlanoEscolhido(const char* coluna) const {
    const int plano = CbbChave(ui->cbbPlano);
    if (plano < 1) return false;
    for (const auto& linha : qryPlano.rows()) {
        // Column 0 is idPlanoManutencao, which must therefore stay first in the SELECT of
        // MontaPlanoManutencao.
        if (linha.at(0).toInt() != plano) continue;
        const int i = qryPlano.fieldIndex(QLatin1String(coluna));
        // An unknown column gives index -1 and so false. A NULL flag converts to 0 and is false as
        // well.
        return i >= 0 && linha.at(i).toInt() != 0;
    }
    return false;
}

// Only banks not marked inactive are offered.
void TfrmCadContrato::MontaBanco() {
    MontaCbbDaConsulta(ui->cbbBancoBoleto,
                       QStringLiteral("SELECT idBanco, nmBanco FROM tbgBanco WHERE flInativo = 0 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBanco")),
                       QStringLiteral("idBanco"), QStringLiteral("nmBanco"), QStringLiteral("-- O MESMO DA FILIAL --"), 0);
    // The box is disabled after each fill, whatever its state was before; code that wants it
    // editable has to enable it afterwards.
    ui->cbbBancoBoleto->setEnabled(false);
}

void TfrmCadContrato::MontaAdvogadoProcurador() {
    MontaCbbDaConsulta(ui->cmbAdvogadoProcurador,
                       QStringLiteral("SELECT idAdvogadoProcurador, nmAdvogadoProcurador FROM qrvAdvogadoProcurador ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmAdvogadoProcurador")),
                       QStringLiteral("idAdvogadoProcurador"), QStringLiteral("nmAdvogadoProcurador"),
                       QStringLiteral("-- NÃO DEFINIDO --"), 0);
}

// The place is read from cbbLocal at the moment of the call, so this must run again when the place
// changes. EXISTS keeps a person to a single item even when several representative records match.
void TfrmCadContrato::MontaCobrador() {
    // The collectors of the chosen place's branch.
    MontaCbbDaConsulta(uiEnderecos->cbbCobrador,
                       QStringLiteral("SELECT P.idPessoa, P.nmPessoa FROM tbgPessoa P WHERE EXISTS (SELECT 1 FROM cntRepresentante R "
                              "JOIN fidRepresentanteTipoFilial RT ON RT.idRepresentante = R.idRepresentante "
                              "JOIN qrvLocal L ON L.idFilial = RT.idFilial WHERE R.idPessoa = P.idPessoa "
                              "AND RT.idTipoRepresentante = :tipo AND L.idLocal = :local) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("P.nmPessoa")),
                       QStringLiteral("idPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("-- SEM COBRADOR --"), 0,
                       {{QStringLiteral("tipo"), kTipoRepresentanteCobrador}, {QStringLiteral("local"), CbbChave(ui->cbbLocal)}});
}

// Writes the text of the plot in idJazigo, which must be set before the call.
void TfrmCadContrato::RetornaJazigo() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT cdJazigo, cdSetor, cdQuadra, flVertical FROM vwJazigo WHERE idJazigo = :j"));
    q.bind(QStringLiteral("j"), idJazigo).open();
    objLocal->SalvaTextoSQL(q, QStringLiteral("RetornaJazigo.SQL"));
    // Runs before the test for an empty result, so it happens even when the plot is not found and
    // the text is cleared.
    MarcaDataDefinicao();
    if (q.isEmpty()) {
        ui->edtJazigo->clear();
        return;
    }
    // A vertical plot uses the same two columns under other labels. With code 12, sector A and
    // block 3 the text is "Cód.: 12 Setor: A Quadra: 3", or "Cód.: 12 Ala: A Bloco: 3" when
    // flVertical is set.
    const bool vertical = q.asFlag(QStringLiteral("flVertical"));
    ui->edtJazigo->setText(QStringLiteral("Cód.: ") + q.asString(QStringLiteral("cdJazigo")).trimmed() +
                           (vertical ? QStringLiteral(" Ala: ") : QStringLiteral(" Setor: ")) +
                           q.asString(QStringLiteral("cdSetor")).trimmed() +
                           (vertical ? QStringLiteral(" Bloco: ") : QStringLiteral(" Quadra: ")) +
                           q.asString(QStringLiteral("cdQuadra")).trimmed());
}

// ---- The holder's lists ------------------------------------------------------------------------------
// Civil status, profession and religion start with an empty item: a holder who has none keeps none.

void TfrmCadContrato::MontaEstadoCivil() {
    // The holder's key is taken from the member idEstadoCivil, so the members have to be loaded
    // before the lists are built; profession, religion and retirement type work the same way with
    // their own members.
    MontaCbbDaConsulta(uiTitular->cbbEstadoCivil,
                       QStringLiteral("SELECT idEstadoCivil, dsEstadoCivil FROM tbgEstadoCivil ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("dsEstadoCivil")),
                       QStringLiteral("idEstadoCivil"), QStringLiteral("dsEstadoCivil"), QStringLiteral(" "), idEstadoCivil);
}

void TfrmCadContrato::MontaProfissao() {
    MontaCbbDaConsulta(uiTitular->cbbProfissao,
                       QStringLiteral("SELECT idProfissao, nmProfissao FROM tbgProfissao ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmProfissao")),
                       QStringLiteral("idProfissao"), QStringLiteral("nmProfissao"), QStringLiteral(" "), idProfissao);
}

void TfrmCadContrato::MontaReligiao() {
    MontaCbbDaConsulta(uiTitular->cbbReligiao,
                       QStringLiteral("SELECT idReligiao, nmReligiao FROM tbgReligiao ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmReligiao")),
                       QStringLiteral("idReligiao"), QStringLiteral("nmReligiao"), QStringLiteral(" "), idReligiao);
}

void TfrmCadContrato::MontaTipoAposentadoria() {
    MontaCbbDaConsulta(uiTitular->cbbTipoAposentadoria,
                       QStringLiteral("SELECT idTipoAposentadoria, nmTipoAposentadoria FROM tbgTipoAposentadoria ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmTipoAposentadoria")),
                       QStringLiteral("idTipoAposentadoria"), QStringLiteral("nmTipoAposentadoria"),
                       QStringLiteral("-- SELECIONE UM TIPO --"), idTipoAposentadoria);
    // Filling the list leaves the box disabled, even when a type was passed to be selected.
    uiTitular->cbbTipoAposentadoria->setEnabled(false);
}

// The state to select comes as a parameter because the form stores only the birth city;
// RetornaCidadeNascimento derives the state from it.
void TfrmCadContrato::MontaEstadoNascimento(int idEstado) {
    MontaCbbDaConsulta(uiTitular->cbbEstadoNascimento, QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"),
                       QStringLiteral("idEstado"), QStringLiteral("sgEstado"), QStringLiteral("-UF-"), idEstado);
}

// Lists only the cities of the state now chosen in cbbEstadoNascimento. A city of another state is
// not among the items, so idCidade must belong to that state.
void TfrmCadContrato::MontaCidadeNascimento(int idCidade) {
    MontaCbbDaConsulta(uiTitular->cbbCidadeNascimento,
                       QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), QStringLiteral("-- NÃO DEFINIDA -"), idCidade,
                       {{QStringLiteral("e"), CbbChave(uiTitular->cbbEstadoNascimento)}});
}

// Works backwards from the city to its state and then fills both boxes. For city 120 of state 5,
// the query returns 5, the state box is set to 5, and the city box lists state 5 with 120 as the
// key to select. Without a birth city no query is made and the state key is 0.
void TfrmCadContrato::RetornaCidadeNascimento() {
    const int estado = idCidadeNascimento > 0
                           ? Volte(QStringLiteral("SELECT C.idEstado FROM tbgCidade C JOIN tbgEstado E ON E.idEstado = C.idEstado "
                                                  "WHERE C.idCidade = :c"),
                                   QStringLiteral("idEstado"), {{QStringLiteral("c"), idCidadeNascimento}})
                                 .toInt()
                           : 0;
    // The state must come first, since MontaCidadeNascimento reads its filter from the state box.
    MontaEstadoNascimento(estado);
    MontaCidadeNascimento(idCidadeNascimento);
}

/*
 * Checks a contract before its save and runs the save itself. VerificaCamposObrigatorios walks the
 * rules in order and returns the first refusal with its message and the field it concerns; on the
 * way it writes the resolved plan contract key into the record, so it has to run on the same
 * record that is saved afterwards. GravaContrato does not repeat the rules: it runs the caller's
 * steps and the history row in one transaction. The small readers in the unnamed namespace answer
 * a missing row with 0, false or an empty plan and not with an error.
 */
#include "contracts/RegistroDoContrato.h"

#include "app/Mensagens.h"
#include "contracts/ChavesDoContrato.h"
#include "records/qrvHistorico.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using qrv::registros::contratos::DadosDoContrato;
using qrv::registros::contratos::GravaHistoricoContrato;

namespace qrv::contratos {

namespace {

using qrv::db::Query;

RecusaDoContrato recusa(int regra, const QString& mensagem, bool erro, CampoDoContrato campo) {
    return RecusaDoContrato{regra, mensagem, erro, campo};
}

// The typed plan contract code as a number; anything that is not a whole number reads as 0.
int codigoDigitado(const QString& texto) {
    // toInt also fails on a number too large for an int, so "99999999999" reads as 0 just as "12a"
    // does, while " 0123 " reads as 123.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The plan's flags as the rules read them. For a key without a row the defaults stand, and the
// rules that test these flags do not fire.
struct Plano {
    bool existe = false;
    bool flExigeJazigo = false;
    bool flAssociado = false;
    bool desativado = false;
};

Plano lePlano(qrv::db::Connection& con, int idPlano) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT flExigeJazigo, flAssociado, dtDesativado FROM qrvPlanoManutencao "
                            "WHERE idPlanoManutencao = :p"));
    q.bind(QStringLiteral("p"), idPlano).open();
    if (q.isEmpty()) return {};
    // A filled dtDesativado is enough to count as deactivated; the date itself is not compared
    // with today.
    return {true, q.asFlag(QStringLiteral("flExigeJazigo")), q.asFlag(QStringLiteral("flAssociado")),
            !q.isNull(QStringLiteral("dtDesativado"))};
}

// When several contracts share a code, the lowest idContrato is taken, so the answer is the same
// on each run. 0 means that no contract has the code, which rule 11 relies on.
int contratoPlanoPeloCodigo(qrv::db::Connection& con, int codigo) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idContrato FROM cntContrato WHERE cdContrato = :c ORDER BY idContrato LIMIT 1"));
    q.bind(QStringLiteral("c"), codigo).open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idContrato"));
}

// A key below 1, as left by an empty plan code, answers false without a query. One flagged service
// is enough.
bool temServicoDoCemiterio(qrv::db::Connection& con, int idContratoPlano) {
    if (idContratoPlano < 1) return false;
    Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM cntServicoContrato SC WHERE SC.idContrato = :c AND SC.idServico IN "
                            "(SELECT idServico FROM cntServico WHERE flQuorvanel = 1) LIMIT 1"));
    q.bind(QStringLiteral("c"), idContratoPlano).open();
    return !q.isEmpty();
}

}  // namespace

std::optional<RecusaDoContrato> VerificaCamposObrigatorios(qrv::db::Connection& con, DadosDoContrato& Dados,
                                                            bool Alterando, int idPlanoCarregado) {
    using C = CampoDoContrato;
    if (Dados.idLocal < 1) return recusa(1, QStringLiteral("ERRO: É obrigatório o Local do Contrato."), true, C::Local);
    if (Dados.idPlanoManutencao < 1)
        return recusa(2, QStringLiteral("ERRO: É obrigatório a escolha do Plano de Manutenção."), true, C::Plano);
    if (!qrv::validaData(Dados.dtAquisicaoJazigo, true))
        return recusa(3, QStringLiteral("A data de Aquisição de Jazigo digitada é inválida!"), true, C::Aquisicao);
    if (Dados.idPessoa < 1) return recusa(4, QStringLiteral("O Titular do Contrato é obrigatório!"), false, C::Titular);
    // The kind of holder decides which document is tested: a CNPJ left on a natural person is not
    // looked at, nor a CPF on a company. Blank text is tested first so that it gets its own
    // message.
    if (Dados.flPessoaFisica) {
        if (Dados.CPF.trimmed().isEmpty())
            return recusa(5, QStringLiteral("ERRO: É obrigatório informar o CPF do titular."), true, C::CPF);
        if (!qrv::validaCPF(Dados.CPF.trimmed()))
            return recusa(6, QStringLiteral("ERRO: O CPF informado é inválido!"), true, C::CPF);
    } else {
        if (Dados.CNPJ.trimmed().isEmpty())
            return recusa(7, QStringLiteral("ERRO: É obrigatório informar o CNPJ do titular."), true, C::CNPJ);
        if (!qrv::validaCNPJ(Dados.CNPJ.trimmed()))
            return recusa(8, QStringLiteral("ERRO: O CNPJ informado é inválido!"), true, C::CNPJ);
    }
    // Read once, after the rules that need no database, and used by rules 9, 10 and 13.
    const Plano plano = lePlano(con, Dados.idPlanoManutencao);
    if (plano.flExigeJazigo && Dados.idJazigo < 1)
        return recusa(9,
                      QStringLiteral("O Plano de Manutenção Escolhido Exige a Escolha de um Jazigo. Por Favor Defina o "
                                     "Jazigo!"),
                      false, C::Jazigo);
    const int codigoPlano = codigoDigitado(Dados.ContratoPlano);
    if (plano.flAssociado && codigoPlano < 1)
        return recusa(10,
                      QStringLiteral("O Plano de Manutenção Escolhido Exige a Informação do Contrato OBRIM. Por Favor "
                                     "Defina o Contrato OBRIm do Associado!"),
                      false, C::ContratoPlano);
    // Written before the later rules run, so a record refused by one of them already holds the new
    // key. With no code the key becomes 0, which clears one left from before.
    Dados.idContratoPlano = codigoPlano < 1 ? 0 : contratoPlanoPeloCodigo(con, codigoPlano);
    // Key 0 has two meanings here, told apart by the code: 57 with no matching contract is
    // refused, while an empty code gives 0 for both and passes.
    if (codigoPlano >= 1 && Dados.idContratoPlano == 0)
        return recusa(11,
                      QStringLiteral("Não Foi Encontrado nenhum Contrato pelo Código Informado! Favor Verificar e "
                                     "informar novamente."),
                      true, C::ContratoPlano);
    // Without a plan contract the key is 0 and the service test answers false, so this plan is
    // refused even when its flAssociado is off.
    if (Dados.idPlanoManutencao == kPlanoServicoTotal && !temServicoDoCemiterio(con, Dados.idContratoPlano))
        return recusa(12,
                      QStringLiteral("O Plano Escolhido Só Pode Ser Usado Pra Contrato de Planos que Possuem Algum "
                                     "Serviço Total!"),
                      true, C::Plano);
    // A contract already on a deactivated plan can still be altered as long as it keeps that plan;
    // the rule stops a move to one.
    if (Alterando && Dados.idPlanoManutencao != idPlanoCarregado && plano.desativado)
        return recusa(13,
                      QStringLiteral("O Plano de Manutenção Escolhido está Desativado. Escolha outro Plano de "
                                     "Manutenção!"),
                      false, C::Plano);
    if (DefinicaoObrigatoria(Dados.idJazigo) && !qrv::validaData(Dados.dtDefinicaoJazigo, true))
        return recusa(14, QStringLiteral("A data de Definição do Jazigo é inválida!"), true, C::Definicao);
    if (Dados.idLogradouro < 1)
        return recusa(15, QStringLiteral("ERRO: É obrigatório a escolha do Logradouro do endereço do Titular."), true,
                      C::Logradouro);
    if (Dados.flCobrarEmDomicilio && Dados.idLogradouroCobranca < 1)
        return recusa(16,
                      QStringLiteral("Contrato Marcado como Cobrança em Domicílio.\nInforme o Logradouro de Cobrança."),
                      false, C::LogradouroCobranca);
    return std::nullopt;
}

bool GravaContrato(qrv::db::Connection& con, const PassosDaGravacao& Passos, bool Inserindo, int idUsuario) {
    qrv::db::Transaction transacao(con);
    try {
        Passos.AtualizaTitular();
        // Taken before the record is saved and reloaded, because the text compares against the
        // last load, and the reload below starts a new one.
        const QString alteracoes = Passos.DescricaoDasAlteracoes();
        if (!Passos.GravaRegistro()) {
            transacao.rollback();
            return false;
        }
        // The key is asked for after the save step because a new contract gets its key there.
        GravaHistoricoContrato(con, Passos.ChaveGravada(), idUsuario, Inserindo, alteracoes);
        // Reloads inside the transaction, so it reads the row before the commit, and an error in
        // it takes the save back too.
        Passos.Recarrega();
        transacao.commit();
        return true;
    } catch (const std::exception& e) {
        // An exception from a step, the history row or the commit lands here, so the caller learns
        // of the failure by the false result and not by a throw.
        MSG_OK(QStringLiteral("Erro Geral! \n") + transacao.rollbackAndTell(QString::fromUtf8(e.what())), true);
        return false;
    }
}

}  // namespace qrv::contratos

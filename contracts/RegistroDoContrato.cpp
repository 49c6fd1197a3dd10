#include "contracts/RegistroDoContrato.h"

#include "app/Local.h"
#include "contracts/ChavesDoContrato.h"
#include "records/qrvHistorico.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

namespace qrv::contratos {

namespace {

using qrv::db::Query;

RecusaDoContrato recusa(int regra, const QString& mensagem, bool erro, CampoDoContrato campo) {
    return RecusaDoContrato{regra, mensagem, erro, campo};
}

// A masked date: Null when its first two characters are blanks (an empty mask), else the date.
QVariant dataOuNulo(const QString& texto) {
    if (texto.left(2).trimmed().isEmpty()) return {};
    const auto d = qrv::leDataHora(texto);
    return d ? QVariant(*d) : QVariant();
}

QVariant textoOuNulo(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant chaveOuNulo(int chave) { return chave < 1 ? QVariant() : QVariant(chave); }

// The typed plan contract code as a number; anything that is not a whole number reads as 0.
int codigoDigitado(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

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
    return {true, q.asFlag(QStringLiteral("flExigeJazigo")), q.asFlag(QStringLiteral("flAssociado")),
            !q.isNull(QStringLiteral("dtDesativado"))};
}

int contratoPlanoPeloCodigo(qrv::db::Connection& con, int codigo) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idContrato FROM cntContrato WHERE cdContrato = :c ORDER BY idContrato LIMIT 1"));
    q.bind(QStringLiteral("c"), codigo).open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idContrato"));
}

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
    Dados.idContratoPlano = codigoPlano < 1 ? 0 : contratoPlanoPeloCodigo(con, codigoPlano);
    if (codigoPlano >= 1 && Dados.idContratoPlano == 0)
        return recusa(11,
                      QStringLiteral("Não Foi Encontrado nenhum Contrato pelo Código Informado! Favor Verificar e "
                                     "informar novamente."),
                      true, C::ContratoPlano);
    if (Dados.idPlanoManutencao == kPlanoServicoTotal && !temServicoDoCemiterio(con, Dados.idContratoPlano))
        return recusa(12,
                      QStringLiteral("O Plano Escolhido Só Pode Ser Usado Pra Contrato de Planos que Possuem Algum "
                                     "Serviço Total!"),
                      true, C::Plano);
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

void PreencheParametros(qrv::db::StoredProc& sp, const DadosDoContrato& d, bool Inserindo, int idContrato,
                        int idUsuario) {
    const auto v = [&sp](const char* nome, const QVariant& valor) { sp.setValue(QLatin1String(nome), valor); };
    if (!Inserindo) v("@idContrato", idContrato);
    v("@cdContrato", Inserindo ? QVariant() : QVariant(d.cdContrato));
    const QString antigo = d.ContratoAntigo.trimmed();
    v("@cdContratoAntigo", antigo.isEmpty() || antigo == QLatin1String("0") ? QVariant() : QVariant(antigo));
    v("@idContratoPlano", chaveOuNulo(d.idContratoPlano));
    v("@idTipoContrato", chaveOuNulo(d.idTipoContrato));
    v("@idLocal", d.idLocal);
    v("@idStatus", Inserindo ? kStatusAtivo : d.idStatus);
    v("@idPessoa", d.idPessoa);
    v("@nmPai", textoOuNulo(d.nmPai));
    v("@nmMae", textoOuNulo(d.nmMae));
    v("@idLogradouro", d.idLogradouro);
    v("@nnEndereco", textoOuNulo(d.nnEndereco));
    v("@dsComplementoEndereco", textoOuNulo(d.dsComplementoEndereco));
    v("@dsPontoRefEndereco", textoOuNulo(d.dsPontoRefEndereco));
    v("@idLogradouroCobranca", d.flCobrarEmDomicilio ? chaveOuNulo(d.idLogradouroCobranca) : QVariant());
    v("@nnEnderecoCobranca", textoOuNulo(d.nnEnderecoCobranca));
    v("@dsComplementoEnderecoCobranca", textoOuNulo(d.dsComplementoEnderecoCobranca));
    v("@dsPontoRefEnderecoCobranca", textoOuNulo(d.dsPontoRefEnderecoCobranca));
    v("@idCobrador", d.flCobrarEmDomicilio ? chaveOuNulo(d.idCobrador) : QVariant());
    v("@flCobrarEmDomicilio", d.flCobrarEmDomicilio);
    v("@flViaBoleto", d.flViaBoleto);
    v("@flLancamentoAniversario", d.flLancamentoAniversario);
    v("@flDescontoEmFolha", d.DescontoEmFolhaVisivel && d.flDescontoEmFolha);
    v("@dtAquisicaoJazigo", dataOuNulo(d.dtAquisicaoJazigo));
    v("@dtDefinicaoJazigo", dataOuNulo(d.dtDefinicaoJazigo));
    v("@dtInicioManutencao", dataOuNulo(d.dtInicioManutencao));
    v("@dtCarencia", dataOuNulo(d.dtCarencia));
    v("@idPlanoManutencao", d.idPlanoManutencao);
    v("@idJazigo", chaveOuNulo(d.idJazigo));
    v("@nnDiaVencimento", d.nnDiaVencimento);
    v("@idUsuario", idUsuario);
    v("@idBanco", chaveOuNulo(d.idBanco));
    v("@idAdvogadoProcurador", chaveOuNulo(d.idAdvogadoProcurador));
}

bool GravaContrato(qrv::db::Connection& con, const PassosDaGravacao& Passos, bool Inserindo, int idUsuario) {
    con.beginTrans();
    try {
        Passos.AtualizaTitular();
        const QString alteracoes = Passos.DescricaoDasAlteracoes();
        if (!Passos.GravaRegistro()) {
            con.rollbackTrans();
            return false;
        }
        GravaHistoricoContrato(con, Passos.ChaveGravada(), idUsuario, Inserindo, alteracoes);
        Passos.Recarrega();
        con.commitTrans();
        return true;
    } catch (const std::exception& e) {
        if (con.inTransaction()) con.rollbackTrans();
        objLocal->MSG_OK(QStringLiteral("Erro Geral! \n") + QString::fromUtf8(e.what()), true);
        return false;
    }
}

std::optional<DadosDoContrato> LeContrato(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    q.setSql(QStringLiteral(
        "SELECT C.*, CA.cdContrato AS ContratoPlano, P.flPessoaFisica, PF.cdCPF, PJ.cdCNPJ, PM.flPlanoFuncionario "
        "FROM qrvContrato C LEFT JOIN cntContrato CA ON CA.idContrato = C.idContratoPlano "
        "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
        "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
        "LEFT JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao WHERE C.idContrato = :id"));
    q.bind(QStringLiteral("id"), idContrato).open();
    if (q.isEmpty()) return std::nullopt;
    const auto data = [&q](const char* c) {
        const QDate d = q.asDate(QLatin1String(c));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    const auto texto = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    const auto chave = [&q](const char* c) { return q.asInteger(QLatin1String(c)); };
    const auto marca = [&q](const char* c) { return q.asFlag(QLatin1String(c)); };
    DadosDoContrato d;
    d.cdContrato = chave("cdContrato");
    d.ContratoAntigo = texto("cdContratoAntigo");
    d.ContratoPlano = texto("ContratoPlano");
    d.idContratoPlano = chave("idContratoPlano");
    d.idTipoContrato = chave("idTipoContrato");
    d.idLocal = chave("idLocal");
    d.idStatus = chave("idStatus");
    d.idPlanoManutencao = chave("idPlanoManutencao");
    d.idJazigo = chave("idJazigo");
    d.idPessoa = chave("idPessoa");
    d.flPessoaFisica = marca("flPessoaFisica");
    d.CPF = texto("cdCPF");
    d.CNPJ = texto("cdCNPJ");
    d.nmPai = texto("nmPai");
    d.nmMae = texto("nmMae");
    d.idLogradouro = chave("idLogradouro");
    d.nnEndereco = texto("nnEndereco");
    d.dsComplementoEndereco = texto("dsComplementoEndereco");
    d.dsPontoRefEndereco = texto("dsPontoRefEndereco");
    d.flCobrarEmDomicilio = marca("flCobrarEmDomicilio");
    d.idLogradouroCobranca = chave("idLogradouroCobranca");
    d.nnEnderecoCobranca = texto("nnEnderecoCobranca");
    d.dsComplementoEnderecoCobranca = texto("dsComplementoEnderecoCobranca");
    d.dsPontoRefEnderecoCobranca = texto("dsPontoRefEnderecoCobranca");
    d.idCobrador = chave("idCobrador");
    d.dtAquisicaoJazigo = data("dtAquisicaoJazigo");
    d.dtDefinicaoJazigo = data("dtDefinicaoJazigo");
    d.dtInicioManutencao = data("dtInicioManutencao");
    d.dtCarencia = data("dtCarencia");
    d.nnDiaVencimento = q.isNull(QStringLiteral("nnDiaVencimento")) ? 1 : chave("nnDiaVencimento");
    d.flViaBoleto = marca("flViaBoleto");
    d.idBanco = chave("idBanco");
    d.flDescontoEmFolha = marca("flDescontoEmFolha");
    d.DescontoEmFolhaVisivel = marca("flPlanoFuncionario");
    d.flLancamentoAniversario = marca("flLancamentoAniversario");
    d.idAdvogadoProcurador = chave("idAdvogadoProcurador");
    return d;
}

}  // namespace qrv::contratos

/*
 * Moves a contract between its database row and the DadosDoContrato record. One static list pairs
 * parameters, columns and members; writes go through it into a stored procedure's parameters and
 * reads come back through it from a query, so a column added there reaches both directions.
 * PreencheParametros then overrides the values that depend on the kind of write or on other
 * members, and LeContrato adds what its joins bring. No function here begins or ends a transaction
 * itself, so the row lock relies on one the caller has open.
 */
#include "records/qrvContrato.h"

#include "platform/db/RowLock.h"

namespace qrv::registros::contratos {

using D = DadosDoContrato;

// The local static is built on the first call and the same list is handed out by reference
// afterwards, so a caller may keep the reference.
const std::vector<qrv::registros::CampoDe<DadosDoContrato>>& CamposDoContrato() {
    using namespace qrv::db::sig;
    // The place of a row is the place of its parameter in the write procedures, so a new column
    // goes where they declare it. @idUsuario is the one row without a member: nothing in the
    // record can supply it, and PreencheParametros sets it by hand.
    static const std::vector<qrv::registros::CampoDe<DadosDoContrato>> campos = {
        {{"@cdContrato", "", Int}, &D::cdContrato},
        {{"@cdContratoAntigo", "cdContratoAntigo", Str, 10}, &D::ContratoAntigo},
        {{"@idContratoPlano", "idContratoPlano", Int}, &D::idContratoPlano},
        {{"@idTipoContrato", "idTipoContrato", Int}, &D::idTipoContrato},
        {{"@idLocal", "idLocal", Int}, &D::idLocal},
        {{"@idStatus", "idStatus", Int}, &D::idStatus},
        {{"@idPessoa", "idPessoa", Int}, &D::idPessoa},
        {{"@nmPai", "nmPai", Str, 50}, &D::nmPai},
        {{"@nmMae", "nmMae", Str, 50}, &D::nmMae},
        {{"@idLogradouro", "idLogradouro", Int}, &D::idLogradouro},
        {{"@nnEndereco", "nnEndereco", Str, 5}, &D::nnEndereco},
        {{"@dsComplementoEndereco", "dsComplementoEndereco", Str, 100}, &D::dsComplementoEndereco},
        {{"@idLogradouroCobranca", "idLogradouroCobranca", Int}, &D::idLogradouroCobranca},
        {{"@nnEnderecoCobranca", "nnEnderecoCobranca", Str, 5}, &D::nnEnderecoCobranca},
        {{"@dsComplementoEnderecoCobranca", "dsComplementoEnderecoCobranca", Str, 100}, &D::dsComplementoEnderecoCobranca},
        {{"@idCobrador", "idCobrador", Int}, &D::idCobrador},
        {{"@flCobrarEmDomicilio", "flCobrarEmDomicilio", Bool}, &D::flCobrarEmDomicilio},
        {{"@dtAquisicaoJazigo", "dtAquisicaoJazigo", DateTime}, &D::dtAquisicaoJazigo},
        {{"@dtDefinicaoJazigo", "dtDefinicaoJazigo", DateTime}, &D::dtDefinicaoJazigo},
        {{"@idPlanoManutencao", "idPlanoManutencao", Int}, &D::idPlanoManutencao},
        {{"@dtInicioManutencao", "dtInicioManutencao", DateTime}, &D::dtInicioManutencao},
        {{"@idJazigo", "idJazigo", Int}, &D::idJazigo},
        {{"@nnDiaVencimento", "nnDiaVencimento", Int}, &D::nnDiaVencimento},
        {{"@idUsuario", "", Int}},
        {{"@dtCarencia", "dtCarencia", DateTime}, &D::dtCarencia},
        {{"@flViaBoleto", "flViaBoleto", Bool}, &D::flViaBoleto},
        {{"@idBanco", "idBanco", Int}, &D::idBanco},
        {{"@flDescontoEmFolha", "flDescontoEmFolha", Bool}, &D::flDescontoEmFolha},
        {{"@flLancamentoAniversario", "flLancamentoAniversario", Bool}, &D::flLancamentoAniversario},
        {{"@dsPontoRefEndereco", "dsPontoRefEndereco", Str, 80}, &D::dsPontoRefEndereco},
        {{"@dsPontoRefEnderecoCobranca", "dsPontoRefEnderecoCobranca", Str, 80}, &D::dsPontoRefEnderecoCobranca},
        {{"@idAdvogadoProcurador", "idAdvogadoProcurador", Int}, &D::idAdvogadoProcurador},
    };
    return campos;
}

// A record holding cdContrato 37 and idStatus 4 goes out as a Null number and status 2 when
// Inserindo is true, and as 37 and 4 when it is false. idContrato is used only for an update, so
// its value does not matter for an insert.
void PreencheParametros(qrv::db::StoredProc& sp, const DadosDoContrato& d, bool Inserindo, int idContrato,
                        int idUsuario) {
    // Has to run first: the calls below replace some of the parameters it fills, and after them it
    // would put the record's own values back.
    qrv::registros::PreencheCampos(sp, CamposDoContrato(), d);
    const auto v = [&sp](const char* nome, const QVariant& valor) { sp.setValue(QLatin1String(nome), valor); };
    if (!Inserindo) v("@idContrato", idContrato);
    v("@cdContrato", Inserindo ? QVariant() : QVariant(d.cdContrato));
    // An old number typed as "0", with or without blanks around it, means none and is sent as
    // Null; "00" does not match and stays as the general fill left it.
    if (d.ContratoAntigo.trimmed() == QLatin1String("0")) v("@cdContratoAntigo", {});
    v("@idStatus", Inserindo ? registros::chaves::kStatusAtivo : d.idStatus);
    // Set again so that the parameter carries the record's number exactly as it is, whatever the
    // general fill made of it.
    v("@nnDiaVencimento", d.nnDiaVencimento);
    // A street or collector still in the record from an earlier choice is dropped here, while the
    // record itself, being const, keeps both.
    if (!d.flCobrarEmDomicilio) {
        v("@idLogradouroCobranca", {});
        v("@idCobrador", {});
    }
    // Both flags must be true. A contract saved with the discount whose plan is no longer an
    // employee plan is read back with the box hidden, so its next write sends false.
    v("@flDescontoEmFolha", d.DescontoEmFolhaVisivel && d.flDescontoEmFolha);
    v("@idUsuario", idUsuario);
}

// The optional is empty only when the query finds no row; a contract with no plan contract, holder
// or maintenance plan is still returned.
std::optional<DadosDoContrato> LeContrato(qrv::db::Connection& con, int idContrato) {
    qrv::db::Query q(con);
    // Every join is a LEFT JOIN so that a missing related row cannot hide the contract; a holder
    // normally has just one of the two person parts. The plan contract's number gets the alias
    // ContratoPlano because C.* already brings a cdContrato, and two columns of that name could
    // not be told apart below.
    q.setSql(QStringLiteral(
        "SELECT C.*, CA.cdContrato AS ContratoPlano, P.flPessoaFisica, PF.cdCPF, PJ.cdCNPJ, PM.flPlanoFuncionario "
        "FROM qrvContrato C LEFT JOIN cntContrato CA ON CA.idContrato = C.idContratoPlano "
        "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
        "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
        "LEFT JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao WHERE C.idContrato = :id"));
    q.bind(QStringLiteral("id"), idContrato).open();
    if (q.isEmpty()) return std::nullopt;
    DadosDoContrato d;
    qrv::registros::LeCampos(q, CamposDoContrato(), d);
    // The number, which no write parameter sets, and what the joins bring.
    d.cdContrato = q.asInteger(QStringLiteral("cdContrato"));
    d.ContratoPlano = q.asString(QStringLiteral("ContratoPlano")).trimmed();
    d.flPessoaFisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    d.CPF = q.asString(QStringLiteral("cdCPF")).trimmed();
    d.CNPJ = q.asString(QStringLiteral("cdCNPJ")).trimmed();
    // Taken from the maintenance plan and not from the contract; PreencheParametros depends on it
    // to let the payroll discount through.
    d.DescontoEmFolhaVisivel = q.asFlag(QStringLiteral("flPlanoFuncionario"));
    return d;
}

// In SQL a comparison with Null is never true, so a Null key matches no row.
bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato) {
    return qrv::registros::ExisteLinha(con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id"), idContrato);
}

// The caller owns linha and takes the requested columns from it after a true result, so values
// that a write depends on are read under the lock.
bool TravaContrato(qrv::db::Query& linha, const QVariant& idContrato, const QString& colunas) {
    return qrv::db::lockRow(linha, QStringLiteral("qrvContrato"), QStringLiteral("idContrato"), idContrato, colunas);
}

}  // namespace qrv::registros::contratos

// The last wishes of a person (tbgUltimoDesejo, one row per person): SPItbgUltimoDesejo refuses (-1 in
// @Retorno) a person that does not exist or already has its row; SPUtbgUltimoDesejo one without a row.
#include "records/procedures/RegistroDePessoa.h"
#include "platform/db/Query.h"

using namespace qrv::db;
using namespace qrv::db::sig;
using namespace qrv::registros::pessoas;

namespace {

using qrv::registros::Coluna;

// The columns of the row (the dates, the person to be told and the ten answers), each written from
// its parameter as given; the texts without length limit.
const std::vector<Coluna>& colunas() {
    static const std::vector<Coluna> c = {
        {"@dtRegistro", "dtRegistro", DateTime}, {"@dtAviso", "dtAviso", DateTime},
        {"@nmPessoaAvisada", "nmPessoaAvisada", Memo}, {"@dsMusica", "dsMusica", Memo},
        {"@dsRoupa", "dsRoupa", Memo}, {"@dsQuorvanel", "dsQuorvanel", Memo},
        {"@dsPessoaVelorio", "dsPessoaVelorio", Memo}, {"@dsPadre", "dsPadre", Memo},
        {"@dsFlores", "dsFlores", Memo}, {"@dsMensagem", "dsMensagem", Memo},
        {"@dsVelorio", "dsVelorio", Memo}, {"@dsOracao", "dsOracao", Memo},
        {"@dsOutros", "dsOutros", Memo},
    };
    return c;
}

Signature assinatura() {
    Signature s{{"@idPessoa", Int}};
    qrv::registros::AcrescentaParametros(s, colunas());
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

ValorDe valores(const ProcCall& c) {
    return [&c](const Coluna& col) { return c.value(QLatin1String(col.parametro)); };
}

bool temUltimoDesejo(Connection& con, const QVariant& id) {
    Query q(con);
    q.setSql("SELECT COUNT(*) AS qtd FROM tbgUltimoDesejo WHERE idPessoa = :id");
    q.bind("id", id).open();
    return q.asInteger("qtd") > 0;
}

bool pessoaExiste(Connection& con, const QVariant& id) {
    return !id.isNull() && ChaveOpcionalExiste(con, "tbgPessoa", "idPessoa", id);
}

QRV_PROCEDURE("SPItbgUltimoDesejo", assinatura(), [](ProcCall& c) {
    const QVariant id = c.value("@idPessoa");
    if (!pessoaExiste(c.con, id) || temUltimoDesejo(c.con, id)) return c.setOutput("@Retorno", kRecusa);
    InsereColunas(c.con, "tbgUltimoDesejo", colunas(), valores(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

QRV_PROCEDURE("SPUtbgUltimoDesejo", assinatura(), [](ProcCall& c) {
    const QVariant id = c.value("@idPessoa");
    if (!temUltimoDesejo(c.con, id)) return c.setOutput("@Retorno", kRecusa);
    AtualizaColunas(c.con, "tbgUltimoDesejo", colunas(), valores(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

}  // namespace

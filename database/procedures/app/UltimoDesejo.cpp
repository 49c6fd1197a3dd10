// The last wishes of a person (tbgUltimoDesejo, one row per person): SPItbgUltimoDesejo refuses (-1 in
// @Retorno) a person that does not exist or already has its row; SPUtbgUltimoDesejo one without a row.
#include "database/procedures/records/RegistroDePessoa.h"
#include "platform/db/Query.h"

using namespace qrv::db;
using namespace qrv::db::sig;
using namespace qrv::pessoas;

namespace {

// The texts of the row (the person to be told and the ten answers), each with its parameter of the
// same name, without length limit.
constexpr const char* kTextos[] = {"nmPessoaAvisada", "dsMusica", "dsRoupa", "dsQuorvanel", "dsPessoaVelorio",
                                   "dsPadre", "dsFlores", "dsMensagem", "dsVelorio", "dsOracao", "dsOutros"};

Signature assinatura() {
    Signature s{{"@idPessoa", Int}, {"@dtRegistro", DateTime}, {"@dtAviso", DateTime}};
    for (const char* texto : kTextos) s.push_back({QStringLiteral("@") + texto, Memo});
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

QList<Coluna> colunas(const ProcCall& c) {
    QList<Coluna> lista{{"dtRegistro", c.value("@dtRegistro")}, {"dtAviso", c.value("@dtAviso")}};
    for (const char* texto : kTextos) lista << Coluna{texto, c.value(QStringLiteral("@") + texto)};
    return lista;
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
    InsereColunas(c.con, "tbgUltimoDesejo", colunas(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

QRV_PROCEDURE("SPUtbgUltimoDesejo", assinatura(), [](ProcCall& c) {
    const QVariant id = c.value("@idPessoa");
    if (!temUltimoDesejo(c.con, id)) return c.setOutput("@Retorno", kRecusa);
    AtualizaColunas(c.con, "tbgUltimoDesejo", colunas(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

}  // namespace

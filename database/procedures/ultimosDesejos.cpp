// The last wishes of a person (tbgUltimoDesejo, one row per person): the insert refuses (-1 in
// @Retorno) a person that does not exist or already has its row; the update one without a row.
#include "database/procedures/RegistroDePessoa.h"
#include "platform/db/Query.h"

using namespace qrv::db;
using namespace qrv::pessoas;

namespace {

QList<Coluna> colunas(const ProcCall& c) {
    QList<Coluna> lista;
    for (const char* nome : {"dtRegistro", "dtAviso", "nmPessoaAvisada", "dsMusica", "dsRoupa", "dsQuorvanel",
                             "dsPessoaVelorio", "dsPadre", "dsFlores", "dsMensagem", "dsVelorio", "dsOracao",
                             "dsOutros"})
        lista << Coluna{nome, c.value(QStringLiteral("@") + nome)};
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

QRV_PROCEDURE("SPItbgUltimoDesejo", [](ProcCall& c) {
    const QVariant id = c.value("@idPessoa");
    if (!pessoaExiste(c.con, id) || temUltimoDesejo(c.con, id)) return c.setOutput("@Retorno", kRecusa);
    InsereColunas(c.con, "tbgUltimoDesejo", colunas(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

QRV_PROCEDURE("SPUtbgUltimoDesejo", [](ProcCall& c) {
    const QVariant id = c.value("@idPessoa");
    if (!temUltimoDesejo(c.con, id)) return c.setOutput("@Retorno", kRecusa);
    AtualizaColunas(c.con, "tbgUltimoDesejo", colunas(c), id.toInt());
    c.setOutput("@Retorno", kSucesso);
});

}  // namespace

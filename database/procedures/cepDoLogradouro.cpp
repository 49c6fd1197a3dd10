// SPUtbgLogradouro2: the postal-code registration of a street. Writes the street's name, CEP, bairro
// and homologation with who changed it and when; the district is left as it is. Refuses (-1 in
// @Retorno) a street that does not exist, a blank name, a CEP other than "99999-999" or a bairro
// that does not exist.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QRegularExpression>

using namespace qrv::db;

namespace {

bool existe(Connection& con, const QString& sql, const QVariant& id) {
    if (id.isNull()) return false;
    Query q(con);
    q.setSql(sql);
    q.bind("id", id).open();
    return q.asInteger("qtd") > 0;
}

QRV_PROCEDURE("SPUtbgLogradouro2", [](ProcCall& c) {
    static const QRegularExpression formato(QStringLiteral("^[0-9]{5}-[0-9]{3}$"));
    const QVariant bairro = c.value("@idBairro");
    const bool valido =
        existe(c.con, "SELECT COUNT(*) AS qtd FROM tbgLogradouro WHERE idLogradouro = :id", c.value("@idLogradouro")) &&
        !c.str("@nmLogradouro").trimmed().isEmpty() && formato.match(c.str("@cdCEP")).hasMatch() &&
        (bairro.isNull() || existe(c.con, "SELECT COUNT(*) AS qtd FROM tbgBairro WHERE idBairro = :id", bairro));
    if (!valido) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql("UPDATE tbgLogradouro SET nmLogradouro = :nm, cdCEP = :cep, idBairro = :bai, flHomologado = :hom, "
             "nmLoginAlteracao = :login, dtAlteracao = GETDATE() WHERE idLogradouro = :id");
    q.bind("nm", c.str("@nmLogradouro").trimmed())
        .bind("cep", c.str("@cdCEP"))
        .bind("bai", bairro)
        .bind("hom", c.flag("@flHomologado") ? 1 : 0)
        .bind("login", c.value("@nmLoginConectado"))
        .bind("id", c.value("@idLogradouro"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace

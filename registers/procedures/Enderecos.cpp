// The address registers' procedures SPI, SPU and SPD of region (tbgRegiao), state (tbgEstado2; delete
// SPDtbgEstado), city (tbgCidade2; SPDtbgCidade), bairro (tbgBairro), district (tbgDistrito) and street
// (tbgLogradouro3; SPDtbgLogradouro2), and the street's postal-code registration SPUtbgLogradouro2.
// Each reports -1 in @Retorno when it refuses: an empty name, a parent that does not exist (a city or
// bairro is never stored under key 0), or a delete of a row that others still point to. Every write
// of a city, bairro, district or street keeps the folded copy of its name (keepFoldedCopy).
#include "registers/procedures/TabelasDeReferencia.h"
#include "registers/BuscaDeEnderecos.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QRegularExpression>

using namespace qrv::db;
using namespace qrv::db::sig;
using qrv::registers::kNomeDaCidade;
using qrv::registers::kNomeDoBairro;
using qrv::registers::kNomeDoDistrito;
using qrv::registers::kNomeDoLogradouro;
using namespace qrv::registers;

namespace {

constexpr int kRecusa = -1;
constexpr int kSucesso = 1;

// Runs an INSERT ... RETURNING and hands the new key to the key parameter; returns it.
QVariant insere(ProcCall& c, Query& q, const QString& parametroChave) {
    q.open();
    c.setOutput(parametroChave, q.value(0));
    c.setOutput(QStringLiteral("@Retorno"), kSucesso);
    return q.value(0);
}

void atualiza(ProcCall& c, Query& q) {
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? kSucesso : kRecusa);
}

// Deletes the row `id` of `tabela` unless a row of a dependent table points to it.
struct Dependente {
    QString tabela;
    QString coluna;
};
void exclui(ProcCall& c, const QString& tabela, const QString& chave, const QString& parametro,
            const QList<Dependente>& dependentes) {
    const QVariant id = c.value(parametro);
    for (const Dependente& d : dependentes)
        if (LinhaExiste(c.con, d.tabela, d.coluna, id)) return c.setOutput(QStringLiteral("@Retorno"), kRecusa);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :id"));
    q.bind(QStringLiteral("id"), id);
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? kSucesso : kRecusa);
}

int flag(const ProcCall& c, const QString& parametro) { return c.flag(parametro) ? 1 : 0; }

// The parameters of an address procedure: the key, the data parameters, then @Retorno (in-out).
Signature assinatura(const QString& chave, ParamDir direcaoDaChave, const Signature& dados = {}) {
    Signature s{{chave, Int, direcaoDaChave}};
    s.insert(s.end(), dados.begin(), dados.end());
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

// ---- Region ------------------------------------------------------------------------------------------

const Signature kDadosDaRegiao{{"@nmRegiao", Str, In, 100}, {"@flSistema", Bool}};

QRV_PROCEDURE("SPItbgRegiao", assinatura("@idRegiao", Out, kDadosDaRegiao), [](ProcCall& c) {
    if (TextoVazio(c, "@nmRegiao")) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("INSERT INTO tbgRegiao (nmRegiao, flSistema) VALUES (:nm, :sis) RETURNING idRegiao");
    q.bind("nm", c.str("@nmRegiao")).bind("sis", flag(c, "@flSistema"));
    insere(c, q, "@idRegiao");
});

QRV_PROCEDURE("SPUtbgRegiao", assinatura("@idRegiao", In, kDadosDaRegiao), [](ProcCall& c) {
    if (TextoVazio(c, "@nmRegiao")) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("UPDATE tbgRegiao SET nmRegiao = :nm, flSistema = :sis WHERE idRegiao = :id");
    q.bind("nm", c.str("@nmRegiao")).bind("sis", flag(c, "@flSistema")).bind("id", c.value("@idRegiao"));
    atualiza(c, q);
});

// A region fixed by the system is kept, as is one that states still belong to.
QRV_PROCEDURE("SPDtbgRegiao", assinatura("@idRegiao", In), [](ProcCall& c) {
    Query fixa(c.con);
    fixa.setSql("SELECT COUNT(*) AS qtd FROM tbgRegiao WHERE idRegiao = :id AND flSistema = 1");
    fixa.bind("id", c.value("@idRegiao")).open();
    if (fixa.asInteger("qtd") > 0) return c.setOutput("@Retorno", kRecusa);
    exclui(c, "tbgRegiao", "idRegiao", "@idRegiao", {{"tbgEstado", "idRegiao"}});
});

// ---- State -------------------------------------------------------------------------------------------

// A state needs a name and a code; its region is optional (0) but, when given, must exist.
bool estadoValido(ProcCall& c) {
    const int regiao = c.integer("@idRegiao");
    return !TextoVazio(c, "@nmEstado") && !TextoVazio(c, "@sgEstado") &&
           (regiao == 0 || LinhaExiste(c.con, "tbgRegiao", "idRegiao", regiao));
}

void bindEstado(Query& q, const ProcCall& c) {
    q.bind("nm", c.str("@nmEstado"))
        .bind("sg", c.str("@sgEstado"))
        .bind("hom", flag(c, "@flHomologado"))
        .bind("reg", c.integer("@idRegiao"));
}

const Signature kDadosDoEstado{
    {"@nmEstado", Str, In, 40}, {"@sgEstado", Str, In, 2}, {"@flHomologado", Bool}, {"@idRegiao", Int}};

QRV_PROCEDURE("SPItbgEstado2", assinatura("@idEstado", Out, kDadosDoEstado), [](ProcCall& c) {
    if (!estadoValido(c)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("INSERT INTO tbgEstado (nmEstado, sgEstado, flHomologado, idRegiao) VALUES (:nm, :sg, :hom, :reg) "
             "RETURNING idEstado");
    bindEstado(q, c);
    insere(c, q, "@idEstado");
});

QRV_PROCEDURE("SPUtbgEstado2", assinatura("@idEstado", In, kDadosDoEstado), [](ProcCall& c) {
    if (!estadoValido(c)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("UPDATE tbgEstado SET nmEstado = :nm, sgEstado = :sg, flHomologado = :hom, idRegiao = :reg "
             "WHERE idEstado = :id");
    bindEstado(q, c);
    q.bind("id", c.value("@idEstado"));
    atualiza(c, q);
});

QRV_PROCEDURE("SPDtbgEstado", assinatura("@idEstado", In), [](ProcCall& c) {
    exclui(c, "tbgEstado", "idEstado", "@idEstado", {{"tbgCidade", "idEstado"}});
});

// ---- City, bairro and district: a name under an existing parent ---------------------------------------

struct Membro {
    QString tabela, chave, nome, pai, tabelaPai;
    const FoldedName& busca;
};
const Membro kCidade{"tbgCidade", "idCidade", "nmCidade", "idEstado", "tbgEstado", kNomeDaCidade};
const Membro kBairro{"tbgBairro", "idBairro", "nmBairro", "idCidade", "tbgCidade", kNomeDoBairro};
const Membro kDistrito{"tbgDistrito", "idDistrito", "nmDistrito", "idCidade", "tbgCidade", kNomeDoDistrito};

bool filhoValido(ProcCall& c, const Membro& m) {
    return !TextoVazio(c, "@" + m.nome) && LinhaExiste(c.con, m.tabelaPai, m.pai, c.value("@" + m.pai));
}

void bindFilho(Query& q, const ProcCall& c, const Membro& m) {
    q.bind("nm", c.str("@" + m.nome)).bind("pai", c.value("@" + m.pai)).bind("hom", flag(c, "@flHomologado"));
}

void insereFilho(ProcCall& c, const Membro& m) {
    if (!filhoValido(c, m)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("INSERT INTO " + m.tabela + " (" + m.nome + ", " + m.pai + ", flHomologado) VALUES (:nm, :pai, :hom) "
             "RETURNING " + m.chave);
    bindFilho(q, c, m);
    keepFoldedCopy(c.con, m.busca, insere(c, q, "@" + m.chave));
}

void atualizaFilho(ProcCall& c, const Membro& m) {
    if (!filhoValido(c, m)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("UPDATE " + m.tabela + " SET " + m.nome + " = :nm, " + m.pai + " = :pai, flHomologado = :hom WHERE " +
             m.chave + " = :id");
    bindFilho(q, c, m);
    q.bind("id", c.value("@" + m.chave));
    atualiza(c, q);
    keepFoldedCopy(c.con, m.busca, c.value("@" + m.chave));
}

// The key (an output of the insert, in-out for the district's; an input of the update), the name,
// the parent and the flag.
Signature doMembro(const Membro& m, ParamDir direcaoDaChave) {
    return assinatura("@" + m.chave, direcaoDaChave, {{"@" + m.nome, Str}, {"@" + m.pai, Int}, {"@flHomologado", Bool}});
}

QRV_PROCEDURE("SPItbgCidade2", doMembro(kCidade, Out), [](ProcCall& c) { insereFilho(c, kCidade); });
QRV_PROCEDURE("SPUtbgCidade2", doMembro(kCidade, In), [](ProcCall& c) { atualizaFilho(c, kCidade); });
QRV_PROCEDURE("SPDtbgCidade", assinatura("@idCidade", In), [](ProcCall& c) {
    exclui(c, "tbgCidade", "idCidade", "@idCidade", {{"tbgBairro", "idCidade"}, {"tbgDistrito", "idCidade"}});
    keepFoldedCopy(c.con, kNomeDaCidade, c.value("@idCidade"));
});

QRV_PROCEDURE("SPItbgBairro", doMembro(kBairro, Out), [](ProcCall& c) { insereFilho(c, kBairro); });
QRV_PROCEDURE("SPUtbgBairro", doMembro(kBairro, In), [](ProcCall& c) { atualizaFilho(c, kBairro); });
QRV_PROCEDURE("SPDtbgBairro", assinatura("@idBairro", In), [](ProcCall& c) {
    exclui(c, "tbgBairro", "idBairro", "@idBairro", {{"tbgLogradouro", "idBairro"}});
    keepFoldedCopy(c.con, kNomeDoBairro, c.value("@idBairro"));
});

QRV_PROCEDURE("SPItbgDistrito", doMembro(kDistrito, InOut), [](ProcCall& c) { insereFilho(c, kDistrito); });
QRV_PROCEDURE("SPUtbgDistrito", doMembro(kDistrito, In), [](ProcCall& c) { atualizaFilho(c, kDistrito); });
QRV_PROCEDURE("SPDtbgDistrito", assinatura("@idDistrito", In), [](ProcCall& c) {
    exclui(c, "tbgDistrito", "idDistrito", "@idDistrito", {{"tbgLogradouro", "idDistrito"}});
    keepFoldedCopy(c.con, kNomeDoDistrito, c.value("@idDistrito"));
});

// ---- Street ------------------------------------------------------------------------------------------

const QString kCepVazio = QStringLiteral("     -   ");

// Bairro and district are optional (NULL), but a given one must exist.
bool logradouroValido(ProcCall& c) {
    auto opcional = [&](const QString& tabela, const QString& chave) {
        const QVariant v = c.value("@" + chave);
        return v.isNull() || LinhaExiste(c.con, tabela, chave, v);
    };
    return !TextoVazio(c, "@nmLogradouro") && opcional("tbgBairro", "idBairro") && opcional("tbgDistrito", "idDistrito");
}

void bindLogradouro(Query& q, const ProcCall& c) {
    const QString cep = c.str("@cdCEP");
    q.bind("nm", c.str("@nmLogradouro"))
        .bind("cep", cep.trimmed().isEmpty() ? kCepVazio : cep)
        .bind("bai", c.value("@idBairro"))
        .bind("dis", c.value("@idDistrito"))
        .bind("hom", flag(c, "@flHomologado"))
        .bind("login", c.str("@nmLoginConectado"));
}

const Signature kDadosDoLogradouro{{"@nmLogradouro", Str}, {"@cdCEP", Str},
                                   {"@idBairro", Int},      {"@flHomologado", Bool},
                                   {"@nmLoginConectado", Str}, {"@idDistrito", Int}};

QRV_PROCEDURE("SPItbgLogradouro3", assinatura("@idLogradouro", InOut, kDadosDoLogradouro), [](ProcCall& c) {
    if (!logradouroValido(c)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("INSERT INTO tbgLogradouro (nmLogradouro, cdCEP, idBairro, idDistrito, flHomologado, nmLoginAlteracao, "
             "dtAlteracao) VALUES (:nm, :cep, :bai, :dis, :hom, :login, GETDATE()) RETURNING idLogradouro");
    bindLogradouro(q, c);
    keepFoldedCopy(c.con, kNomeDoLogradouro, insere(c, q, "@idLogradouro"));
});

QRV_PROCEDURE("SPUtbgLogradouro3", assinatura("@idLogradouro", In, kDadosDoLogradouro), [](ProcCall& c) {
    if (!logradouroValido(c)) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("UPDATE tbgLogradouro SET nmLogradouro = :nm, cdCEP = :cep, idBairro = :bai, idDistrito = :dis, "
             "flHomologado = :hom, nmLoginAlteracao = :login, dtAlteracao = GETDATE() WHERE idLogradouro = :id");
    bindLogradouro(q, c);
    q.bind("id", c.value("@idLogradouro"));
    atualiza(c, q);
    keepFoldedCopy(c.con, kNomeDoLogradouro, c.value("@idLogradouro"));
});

QRV_PROCEDURE("SPDtbgLogradouro2", assinatura("@idLogradouro", In, {{"@nmLoginConectado", Str}}), [](ProcCall& c) {
    exclui(c, "tbgLogradouro", "idLogradouro", "@idLogradouro", {});
    keepFoldedCopy(c.con, kNomeDoLogradouro, c.value("@idLogradouro"));
});

// The postal-code registration of a street (SPUtbgLogradouro2): its name, CEP ("99999-999"), bairro and
// homologation with who changed it; the district stays. Refuses a street that does not exist, a blank
// name, a CEP of another form or a bairro that does not exist.
QRV_PROCEDURE("SPUtbgLogradouro2",
              assinatura("@idLogradouro", In,
                         {{"@nmLogradouro", Str}, {"@cdCEP", Str}, {"@idBairro", Int}, {"@flHomologado", Bool},
                          {"@nmLoginConectado", Str}}),
              [](ProcCall& c) {
    static const QRegularExpression formato(QStringLiteral("^[0-9]{5}-[0-9]{3}$"));
    const QVariant bairro = c.value("@idBairro");
    const bool valido = LinhaExiste(c.con, "tbgLogradouro", "idLogradouro", c.value("@idLogradouro")) &&
                        !TextoVazio(c, "@nmLogradouro") && formato.match(c.str("@cdCEP")).hasMatch() &&
                        (bairro.isNull() || LinhaExiste(c.con, "tbgBairro", "idBairro", bairro));
    if (!valido) return c.setOutput("@Retorno", kRecusa);
    Query q(c.con);
    q.setSql("UPDATE tbgLogradouro SET nmLogradouro = :nm, cdCEP = :cep, idBairro = :bai, flHomologado = :hom, "
             "nmLoginAlteracao = :login, dtAlteracao = GETDATE() WHERE idLogradouro = :id");
    q.bind("nm", c.str("@nmLogradouro").trimmed())
        .bind("cep", c.str("@cdCEP"))
        .bind("bai", bairro)
        .bind("hom", flag(c, "@flHomologado"))
        .bind("login", c.value("@nmLoginConectado"))
        .bind("id", c.value("@idLogradouro"));
    atualiza(c, q);
    keepFoldedCopy(c.con, kNomeDoLogradouro, c.value("@idLogradouro"));
});

}  // namespace

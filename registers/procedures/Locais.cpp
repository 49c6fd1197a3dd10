// Places, sectors (wings) and blocks of the cemetery: SPIqrvLocal, SPUqrvLocal, SPDqrvLocal,
// SPIqrvJazigoSetor, SPUqrvJazigoSetor, SPDqrvJazigoSetor, SPIqrvJazigoQuadra, SPUqrvJazigoQuadra,
// SPDqrvJazigoQuadra.
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

// ---- Place -----------------------------------------------------------------------------------------

bool localValido(ProcCall& c) {
    return !c.str(QStringLiteral("@nmLocal")).trimmed().isEmpty() &&
           existe(c.con, QStringLiteral("SELECT COUNT(*) FROM tbgFilial WHERE idFilial = :f"),
                  {{QStringLiteral("f"), c.integer(QStringLiteral("@idFilial"))}});
}

// The place's data parameters, after its key.
Signature assinaturaDoLocal(ParamDir direcaoDaChave) {
    return {{"@idLocal", Int, direcaoDaChave},  {"@nmLocal", Str, In, 70},      {"@dsLocal", Str, In, 150},
            {"@idFilial", Int, In},             {"@flVertical", Bool, In},      {"@flDesativado", Bool, In},
            {"@nnQtdDiasExumacao", Int, In},    {"@nmLocalCompleto", Str, In, 250}, {"@flHorizontal", Bool, In},
            {"@Retorno", Int, Out}};
}

void ligaLocal(Query& q, const ProcCall& c) {
    q.bind(QStringLiteral("nm"), qrv::registers::estrutura::texto(c, QStringLiteral("@nmLocal"), 70))
        .bind(QStringLiteral("ds"), qrv::registers::estrutura::texto(c, QStringLiteral("@dsLocal"), 150))
        .bind(QStringLiteral("fil"), c.integer(QStringLiteral("@idFilial")))
        .bind(QStringLiteral("ver"), flag(c, QStringLiteral("@flVertical")))
        .bind(QStringLiteral("hor"), flag(c, QStringLiteral("@flHorizontal")))
        .bind(QStringLiteral("des"), flag(c, QStringLiteral("@flDesativado")))
        .bind(QStringLiteral("dias"), c.value(QStringLiteral("@nnQtdDiasExumacao")))
        .bind(QStringLiteral("comp"), qrv::registers::estrutura::texto(c, QStringLiteral("@nmLocalCompleto"), 250));
}

// Writes a place with its code (the key as text). Refuses (-1) an empty name or a branch that does
// not exist. Returns the new key in @idLocal and @Retorno.
QRV_PROCEDURE("SPIqrvLocal", assinaturaDoLocal(Out), [](ProcCall& c) {
    if (!localValido(c)) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvLocal (nmLocal, dsLocal, idFilial, flVertical, flHorizontal, flDesativado, "
                            "nnQtdDiasExumacao, nmLocalCompleto) VALUES (:nm, :ds, :fil, :ver, :hor, :des, :dias, :comp) "
                            "RETURNING idLocal"));
    ligaLocal(q, c);
    q.open();
    const int id = q.asInteger(QStringLiteral("idLocal"));
    Query cd(c.con);
    cd.setSql(QStringLiteral("UPDATE qrvLocal SET cdLocal = :cd WHERE idLocal = :id"));
    cd.bind(QStringLiteral("cd"), QString::number(id)).bind(QStringLiteral("id"), id).exec();
    c.setOutput(QStringLiteral("@idLocal"), id);
    c.setOutput(QStringLiteral("@Retorno"), id);
});

// Changes a place (its code and its read-only columns stay). -1 as the insert, or when the place is gone.
QRV_PROCEDURE("SPUqrvLocal", assinaturaDoLocal(In), [](ProcCall& c) {
    if (!localValido(c)) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvLocal SET nmLocal = :nm, dsLocal = :ds, idFilial = :fil, flVertical = :ver, "
                            "flHorizontal = :hor, flDesativado = :des, nnQtdDiasExumacao = :dias, nmLocalCompleto = :comp "
                            "WHERE idLocal = :id"));
    ligaLocal(q, c);
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idLocal")));
    altera(c, q);
});

// Deletes a place that holds no sector and no contract (else Recusa); -1 when it is gone.
QRV_PROCEDURE("SPDqrvLocal", {{"@idLocal", Int, In}, {"@Retorno", Int, InOut}}, [](ProcCall& c) {
    const QVariantMap id{{QStringLiteral("id"), c.integer(QStringLiteral("@idLocal"))}};
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvJazigoSetor WHERE idLocal = :id"), id))
        throw Recusa(QStringLiteral("Este local não pode ser excluído: há setores/alas cadastrados nele."));
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvContrato WHERE idLocal = :id"), id))
        throw Recusa(QStringLiteral("Este local não pode ser excluído: há contratos neste local."));
    excluiLinha(c, QStringLiteral("qrvLocal"), QStringLiteral("idLocal"));
});

// ---- Sector (wing) and block: a code unique under an existing parent --------------------------------

// One level of the tree below the place.
struct Nivel {
    QString tabela, chave, codigo;  // qrvJazigoSetor, idSetor, cdSetor
    QString pai, tabelaDoPai;       // idLocal, qrvLocal
    QString indice;                 // the unique index of the code under the parent
    QString duplicado;              // message of a code already used under the parent ("%1": the label)
    QString rotulo, rotuloVertical; // the block's label in a horizontal and a vertical place (sector: none)
    QString mudaPai;                // message of a parent change refused while plots record the old one
    QString filhos, exclusao;       // the table below it, and the message of a delete refused for them
};

const Nivel kSetor{QStringLiteral("qrvJazigoSetor"), QStringLiteral("idSetor"), QStringLiteral("cdSetor"),
                   QStringLiteral("idLocal"), QStringLiteral("qrvLocal"), QStringLiteral("uqJazigoSetorCodigo"),
                   QStringLiteral("Já existe um Setor/Ala Cadastrado Pro Local e Código Informado"), {}, {},
                   QStringLiteral("Este setor/ala não pode mudar de local: há jazigos cadastrados nele."),
                   QStringLiteral("qrvJazigoQuadra"),
                   QStringLiteral("Este setor/ala não pode ser excluído: há quadras/blocos cadastrados nele.")};
const Nivel kQuadra{QStringLiteral("qrvJazigoQuadra"), QStringLiteral("idQuadra"), QStringLiteral("cdQuadra"),
                    QStringLiteral("idSetor"), QStringLiteral("qrvJazigoSetor"), QStringLiteral("uqJazigoQuadraCodigo"),
                    QStringLiteral("Já existe um %1 Cadastrado Pro dados Informados."), QStringLiteral("Cód. Quadra"),
                    QStringLiteral("Cód. Bloco"),
                    QStringLiteral("Esta quadra/bloco não pode mudar de setor: há jazigos cadastrados nela."),
                    QStringLiteral("qrvJazigo"),
                    QStringLiteral("Esta quadra/bloco não pode ser excluída: há jazigos cadastrados nela.")};

QVariant parametro(const ProcCall& c, const QString& coluna) { return c.integer('@' + coluna); }

// The duplicate message with the level's label as the place names it.
QString mensagemDeDuplicado(ProcCall& c, const Nivel& n) {
    if (n.rotulo.isEmpty()) return n.duplicado;
    const bool vertical = existe(c.con,
                                 QStringLiteral("SELECT COUNT(*) FROM qrvJazigoSetor S JOIN qrvLocal L ON L.idLocal = S.idLocal "
                                                "WHERE S.idSetor = :s AND L.flVertical = 1"),
                                 {{QStringLiteral("s"), parametro(c, n.pai)}});
    return n.duplicado.arg(vertical ? n.rotuloVertical : n.rotulo);
}

// The code (trimmed, at most 50 characters) under an existing parent, else nothing (-1). A code another
// row of the parent already has (the row `excluido` left out) raises Recusa.
std::optional<QString> codigoDoNivel(ProcCall& c, const Nivel& n, int excluido) {
    const auto cd = codigo(c, '@' + n.codigo, 50);
    if (!cd || !existe(c.con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :pai").arg(n.tabelaDoPai, n.pai),
                       {{QStringLiteral("pai"), parametro(c, n.pai)}}))
        return std::nullopt;
    if (existe(c.con,
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :pai AND UPPER(%3) = UPPER(:cd) AND %4 <> :id")
                   .arg(n.tabela, n.pai, n.codigo, n.chave),
               {{QStringLiteral("pai"), parametro(c, n.pai)}, {QStringLiteral("cd"), *cd}, {QStringLiteral("id"), excluido}}))
        throw Recusa(mensagemDeDuplicado(c, n));
    return cd;
}

// Writes the row. -1: empty code, code beyond 50, parent gone; Recusa: the code is used under the parent.
// Returns the new key in its key parameter and @Retorno.
void insereNivel(ProcCall& c, const Nivel& n) {
    const auto cd = codigoDoNivel(c, n, 0);
    if (!cd) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:pai, :cd) RETURNING %4").arg(n.tabela, n.pai, n.codigo, n.chave));
    q.bind(QStringLiteral("pai"), parametro(c, n.pai)).bind(QStringLiteral("cd"), *cd);
    insereComChave(c, q, n.chave, n.indice, mensagemDeDuplicado(c, n));
}

// Changes the row as the insert checks it; while plots record the row's parent, the parent stays
// (Recusa). -1 also when the row is gone.
void alteraNivel(ProcCall& c, const Nivel& n) {
    const int id = c.integer('@' + n.chave);
    const auto cd = codigoDoNivel(c, n, id);
    if (!cd) return recusa(c);
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvJazigo WHERE %1 = :id AND %2 <> :pai").arg(n.chave, n.pai),
               {{QStringLiteral("id"), id}, {QStringLiteral("pai"), parametro(c, n.pai)}}))
        throw Recusa(n.mudaPai);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE %1 SET %2 = :pai, %3 = :cd WHERE %4 = :id").arg(n.tabela, n.pai, n.codigo, n.chave));
    q.bind(QStringLiteral("pai"), parametro(c, n.pai)).bind(QStringLiteral("cd"), *cd).bind(QStringLiteral("id"), id);
    altera(c, q, n.indice, mensagemDeDuplicado(c, n));
}

// Deletes a row nothing lies under (else Recusa); -1 when it is gone.
void excluiNivel(ProcCall& c, const Nivel& n) {
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(n.filhos, n.chave),
               {{QStringLiteral("id"), c.integer('@' + n.chave)}}))
        throw Recusa(n.exclusao);
    excluiLinha(c, n.tabela, n.chave);
}

// Sectors under a place and blocks under a sector: the bodies above say what each writes, re-checks and
// returns; no lock is taken, the unique index of the code keeps two workstations from the same code.
// The key, the parent and the code (insert and update), or the key alone (delete); then @Retorno.
Signature assinaturaDoNivel(const char* chave, const char* pai, const char* codigo, ParamDir direcaoDaChave) {
    if (!pai) return {{chave, Int, In}, {"@Retorno", Int, Out}};
    return {{chave, Int, direcaoDaChave}, {pai, Int, In}, {codigo, Str, In, 50}, {"@Retorno", Int, Out}};
}

QRV_PROCEDURE("SPIqrvJazigoSetor", assinaturaDoNivel("@idSetor", "@idLocal", "@cdSetor", Out),
              [](ProcCall& c) { insereNivel(c, kSetor); });
QRV_PROCEDURE("SPUqrvJazigoSetor", assinaturaDoNivel("@idSetor", "@idLocal", "@cdSetor", In),
              [](ProcCall& c) { alteraNivel(c, kSetor); });
QRV_PROCEDURE("SPDqrvJazigoSetor", assinaturaDoNivel("@idSetor", nullptr, nullptr, In),
              [](ProcCall& c) { excluiNivel(c, kSetor); });
QRV_PROCEDURE("SPIqrvJazigoQuadra", assinaturaDoNivel("@idQuadra", "@idSetor", "@cdQuadra", Out),
              [](ProcCall& c) { insereNivel(c, kQuadra); });
QRV_PROCEDURE("SPUqrvJazigoQuadra", assinaturaDoNivel("@idQuadra", "@idSetor", "@cdQuadra", In),
              [](ProcCall& c) { alteraNivel(c, kQuadra); });
QRV_PROCEDURE("SPDqrvJazigoQuadra", assinaturaDoNivel("@idQuadra", nullptr, nullptr, In),
              [](ProcCall& c) { excluiNivel(c, kQuadra); });

}  // namespace

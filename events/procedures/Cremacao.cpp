// The cremation and what hangs off it: SPIqrvCremacao, SPUqrvCremacao and SPDqrvCremacao write the
// cremation with its deceased or body member; the history rows, the services with their employees,
// the notes of extra information and the attached files each have their insert and delete. -1 in
// @Retorno when the cremation (or the row named) is not there or a required value is missing.
#include "events/procedures/ApoioDoEvento.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

// How a column takes its parameter.
enum class TipoDaColunaCremacao { Chave, Texto, Data, Marca, Numero };

struct ColunaDaCremacao {
    const char* coluna;
    const char* parametro;
    TipoDaColunaCremacao tipo;
    int largura;
};

using TC = TipoDaColunaCremacao;

// The cremation's own columns, in the order of the procedures' parameters.
const ColunaDaCremacao kColunasDaCremacao[] = {
    {"idTipoDocumentoEvento", "@idTipoDocumentoEvento", TC::Chave, 0},
    {"idCartorio", "@idCartorio", TC::Chave, 0},
    {"idTipoSepultamento", "@idTipoSepultamento", TC::Chave, 0},
    {"idFunerariaPrestadora", "@idFunerariaPrestadora", TC::Chave, 0},
    {"dtEvento", "@dtEvento", TC::Data, 0},
    {"dsComentario", "@dsComentario", TC::Texto, 250},
    {"dsCausaMorte", "@dsCausaMorte", TC::Texto, 240},
    {"dsObservacoes", "@dsObservacoes", TC::Texto, 240},
    {"cdDeclaracaoObito", "@cdDeclaracaoObito", TC::Texto, 50},
    {"cdCertidaoObito", "@cdCertidaoObito", TC::Texto, 50},
    {"cdLivroObito", "@cdLivroObito", TC::Texto, 50},
    {"cdGuiaSepultamento", "@cdGuiaSepultamento", TC::Texto, 60},
    {"nnFolhaLivroObito", "@nnFolhaLivroObito", TC::Texto, 10},
    {"cdCertidaoObitoMatricula", "@cdCertidaoObitoMatricula", TC::Texto, 50},
    {"dsOutrosDocumentos", "@dsOutrosDocumentos", TC::Texto, 240},
    {"nnLivroSepultamento", "@nnLivroSepultamento", TC::Texto, 15},
    {"nnPaginaSepultamento", "@nnPaginaSepultamento", TC::Texto, 15},
    {"nnOrdemSepultamento", "@nnOrdemSepultamento", TC::Texto, 15},
    {"idTipoEvento", "@idTipoEvento", TC::Chave, 0},
    {"dtEventoFinal", "@dtEventoFinal", TC::Data, 0},
    {"nnCremacaoForno", "@nnCremacaoForno", TC::Numero, 0},
    {"idPessoaSignatario", "@idPessoaSignatario", TC::Chave, 0},
    {"nmOperador", "@nmOperador", TC::Texto, 150},
    {"cdMicroFilmagem", "@cdMicroFilmagem", TC::Texto, 20},
    {"idLogradouroSignatario", "@idLogradouroSignatario", TC::Chave, 0},
    {"nnEndereco", "@nnEndereco", TC::Texto, 5},
    {"dsComplemento", "@dsComplemento", TC::Texto, 100},
    {"dsPontoRef", "@dsPontoRef", TC::Texto, 80},
};

// The deceased's columns and the parameters that carry them.
const ColunaDaCremacao kColunasDoFalecidoCremado[] = {
    {"idReligiao", "@idReligiao", TC::Chave, 0},
    {"nmFalecido", "@nmFalecido", TC::Texto, 80},
    {"dtNascimento", "@dtNascimento", TC::Data, 0},
    {"dtFalecimento", "@dtFalecimento", TC::Data, 0},
    {"nmPai", "@nmPai", TC::Texto, 100},
    {"nmMae", "@nmMae", TC::Texto, 100},
    {"flMasculino", "@flMasculino", TC::Marca, 0},
    {"nmLogradouro", "@nmLogradouro", TC::Texto, 80},
    {"nnEndereco", "@nnEnderecoFalecido", TC::Texto, 10},
    {"nmBairro", "@nmBairro", TC::Texto, 50},
    {"nmCidade", "@nmCidade", TC::Texto, 50},
    {"dsComplementoEndereco", "@dsComplementoFalecido", TC::Texto, 50},
    {"cdCEP", "@cdCEP", TC::Texto, 10},
    {"qtFilhos", "@qtFilhos", TC::Numero, 0},
    {"idParentesco", "@idParentesco", TC::Chave, 0},
    {"dsPontoRefReside", "@dsPontoRefReside", TC::Texto, 80},
};

const ColunaDaCremacao kColunasDoMembroCremado[] = {
    {"nmPessoa", "@nmPessoa", TC::Texto, 80},        {"nmMae", "@nmMaeMembro", TC::Texto, 80},
    {"cdCPF", "@cdCPF", TC::Texto, 11},              {"cdRG", "@cdRG", TC::Texto, 20},
    {"nmMembros", "@nmMembros", TC::Texto, 250},
};

ParamType TipoDoParametroCremacao(TC t) {
    switch (t) {
    case TC::Texto: return Str;
    case TC::Data: return DateTime;
    case TC::Marca: return Bool;
    case TC::Chave:
    case TC::Numero: break;
    }
    return Int;
}

ParamSpec ParametroDaCremacao(const ColunaDaCremacao& c) {
    return {QString::fromLatin1(c.parametro), TipoDoParametroCremacao(c.tipo), In, c.largura};
}

// The parameters of the insert (`insercao`) or of the update, in their order.
Signature AssinaturaDaCremacao(bool insercao) {
    Signature s;
    s.push_back({QStringLiteral("@idCremacao"), Int, insercao ? Out : In, 0});
    for (const auto& c : kColunasDaCremacao) {
        s.push_back(ParametroDaCremacao(c));
        if (QLatin1String(c.coluna) == QLatin1String("dsComplemento")) {
            if (insercao) s.push_back({QStringLiteral("@flCadastroFalecido"), Bool, In, 0});
        }
    }
    if (!insercao) s.push_back({QStringLiteral("@idFalecido"), Int, In, 0});
    for (const auto& c : kColunasDoFalecidoCremado) s.push_back(ParametroDaCremacao(c));
    if (!insercao) s.push_back({QStringLiteral("@idMembroCorpo"), Int, In, 0});
    for (const auto& c : kColunasDoMembroCremado) s.push_back(ParametroDaCremacao(c));
    s.push_back({QStringLiteral("@Retorno"), Int, Out, 0});
    return s;
}

QVariant ValorDaColunaCremacao(const ProcCall& c, const ColunaDaCremacao& col) {
    const QString p = QString::fromLatin1(col.parametro);
    switch (col.tipo) {
    case TC::Texto: return texto(c, p, col.largura);
    case TC::Data: return c.isNull(p) ? QVariant() : QVariant(c.dateTime(p));
    case TC::Marca: return flag(c, p);
    case TC::Chave: return c.isNull(p) || c.integer(p) <= 0 ? QVariant() : QVariant(c.integer(p));
    case TC::Numero: break;
    }
    return c.isNull(p) ? QVariant() : QVariant(c.integer(p));
}

// "INSERT INTO tabela (cols) VALUES (:c0, ...)" or "UPDATE tabela SET col = :c0, ..." with the values
// bound, followed by `resto`.
template <std::size_t N>
void EscreveColunasDaCremacao(ProcCall& c, Query& q, const QString& tabela, const ColunaDaCremacao (&colunas)[N],
                              bool insercao, const QString& resto) {
    QStringList nomes, valores;
    for (std::size_t i = 0; i < N; ++i) {
        const QString p = QStringLiteral(":c") + QString::number(i);
        nomes << QString::fromLatin1(colunas[i].coluna);
        valores << (insercao ? p : QString::fromLatin1(colunas[i].coluna) + QStringLiteral(" = ") + p);
    }
    q.setSql(insercao ? QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(") ") + resto
                      : QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + valores.join(QStringLiteral(", ")) +
                            QStringLiteral(" ") + resto);
    for (std::size_t i = 0; i < N; ++i) q.bind(QStringLiteral("c") + QString::number(i), ValorDaColunaCremacao(c, colunas[i]));
}

bool CremacaoExiste(Connection& con, int idCremacao) {
    return existe(con, QStringLiteral("SELECT COUNT(*) FROM qrvCremacao WHERE idCremacao = :c"), {{QStringLiteral("c"), idCremacao}});
}

bool CremacaoDoParametroExiste(ProcCall& c) { return CremacaoExiste(c.con, c.integer(QStringLiteral("@idCremacao"))); }

// Whether the insert or update names an event type and a signatory that exist.
bool ReferenciasDaCremacaoValidas(ProcCall& c) {
    return existe(c.con,
                  QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvTipoEvento WHERE idTipoEvento = :t) * "
                                 "(SELECT COUNT(*) FROM tbgPessoa WHERE idPessoa = :p)"),
                  {{QStringLiteral("t"), c.integer(QStringLiteral("@idTipoEvento"))},
                   {QStringLiteral("p"), c.integer(QStringLiteral("@idPessoaSignatario"))}});
}

void ExcluiDaCremacao(Connection& con, const QString& sql, int id) {
    Query q(con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id).exec();
}

}  // namespace

// A new cremation with its new deceased (@flCadastroFalecido) or body member.
QRV_PROCEDURE("SPIqrvCremacao", AssinaturaDaCremacao(true), [](ProcCall& c) {
    if (!ReferenciasDaCremacaoValidas(c) || c.isNull(QStringLiteral("@dtEvento"))) return recusa(c);
    const bool falecido = c.flag(QStringLiteral("@flCadastroFalecido"));
    if (c.str(falecido ? QStringLiteral("@nmFalecido") : QStringLiteral("@nmPessoa")).trimmed().isEmpty()) return recusa(c);
    Query p(c.con);
    if (falecido) {
        EscreveColunasDaCremacao(c, p, QStringLiteral("qrvFalecido"), kColunasDoFalecidoCremado, true,
                                 QStringLiteral("RETURNING idFalecido"));
    } else {
        EscreveColunasDaCremacao(c, p, QStringLiteral("qrvMembroCorpo"), kColunasDoMembroCremado, true,
                                 QStringLiteral("RETURNING idMembroCorpo"));
    }
    p.open();
    const int idPessoa = p.value(0).toInt();
    Query q(c.con);
    EscreveColunasDaCremacao(c, q, QStringLiteral("qrvCremacao"), kColunasDaCremacao, true, QStringLiteral("RETURNING idCremacao"));
    q.open();
    const int idCremacao = q.value(0).toInt();
    Query liga(c.con);
    liga.setSql(falecido ? QStringLiteral("UPDATE qrvCremacao SET idFalecido = :p WHERE idCremacao = :c")
                         : QStringLiteral("UPDATE qrvCremacao SET idMembroCorpo = :p WHERE idCremacao = :c"));
    liga.bind(QStringLiteral("p"), idPessoa).bind(QStringLiteral("c"), idCremacao).exec();
    c.setOutput(QStringLiteral("@idCremacao"), idCremacao);
    c.setOutput(QStringLiteral("@Retorno"), idCremacao);
});

// Changes the cremation and the deceased or body member it was saved with (the keys it was loaded with).
QRV_PROCEDURE("SPUqrvCremacao", AssinaturaDaCremacao(false), [](ProcCall& c) {
    const int idCremacao = c.integer(QStringLiteral("@idCremacao"));
    if (!CremacaoExiste(c.con, idCremacao) || !ReferenciasDaCremacaoValidas(c) || c.isNull(QStringLiteral("@dtEvento")))
        return recusa(c);
    Query q(c.con);
    EscreveColunasDaCremacao(c, q, QStringLiteral("qrvCremacao"), kColunasDaCremacao, false, QStringLiteral("WHERE idCremacao = :id"));
    q.bind(QStringLiteral("id"), idCremacao).exec();
    // Only the person the cremation names is changed, whatever keys are sent.
    Query gravada(c.con);
    gravada.setSql(QStringLiteral("SELECT idFalecido, idMembroCorpo FROM qrvCremacao WHERE idCremacao = :id"));
    gravada.bind(QStringLiteral("id"), idCremacao).open();
    const int idFalecido = gravada.asInteger(QStringLiteral("idFalecido"));
    const int idMembro = gravada.asInteger(QStringLiteral("idMembroCorpo"));
    if (idFalecido > 0 && idFalecido == c.integer(QStringLiteral("@idFalecido"))) {
        Query f(c.con);
        EscreveColunasDaCremacao(c, f, QStringLiteral("qrvFalecido"), kColunasDoFalecidoCremado, false,
                                 QStringLiteral("WHERE idFalecido = :id"));
        f.bind(QStringLiteral("id"), idFalecido).exec();
    }
    if (idMembro > 0 && idMembro == c.integer(QStringLiteral("@idMembroCorpo"))) {
        Query m(c.con);
        EscreveColunasDaCremacao(c, m, QStringLiteral("qrvMembroCorpo"), kColunasDoMembroCremado, false,
                                 QStringLiteral("WHERE idMembroCorpo = :id"));
        m.bind(QStringLiteral("id"), idMembro).exec();
    }
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

// Deletes the cremation with its services, notes, history and its deceased or member. A cremation that
// still has attached files is refused: their stored objects would stay behind unseen.
QRV_PROCEDURE("SPDqrvCremacao", {{"@idCremacao", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    const int id = c.integer(QStringLiteral("@idCremacao"));
    if (!CremacaoExiste(c.con, id)) return recusa(c);
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvArquivoCremacao WHERE idCremacao = :c"), {{QStringLiteral("c"), id}}))
        throw Recusa(QStringLiteral("Remova os anexos da cremação antes de excluí-la."));
    Query g(c.con);
    g.setSql(QStringLiteral("SELECT idFalecido, idMembroCorpo FROM qrvCremacao WHERE idCremacao = :id"));
    g.bind(QStringLiteral("id"), id).open();
    const int idFalecido = g.asInteger(QStringLiteral("idFalecido"));
    const int idMembro = g.asInteger(QStringLiteral("idMembroCorpo"));
    ExcluiDaCremacao(c.con,
                     QStringLiteral("DELETE FROM qrvServicoFuncionarioCremacao WHERE idServicoCremacao IN "
                                    "(SELECT idServicoCremacao FROM qrvServicoPrestadoCremacao WHERE idCremacao = :id)"),
                     id);
    ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvServicoPrestadoCremacao WHERE idCremacao = :id"), id);
    ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvCremacaoInformacaoExtra WHERE idCremacao = :id"), id);
    ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvCremacaoHistorico WHERE idCremacao = :id"), id);
    ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvCremacao WHERE idCremacao = :id"), id);
    if (idFalecido > 0) ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvFalecido WHERE idFalecido = :id"), idFalecido);
    if (idMembro > 0) ExcluiDaCremacao(c.con, QStringLiteral("DELETE FROM qrvMembroCorpo WHERE idMembroCorpo = :id"), idMembro);
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPIqrvCremacaoHistorico",
              {{"@idHistorico", Int, Out},
               {"@idCremacao", Int, In},
               {"@idUsuario", Int, In},
               {"@dsHistorico", Str, In, 500},
               {"@dsOperacao", Str, In, 1},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  if (!CremacaoDoParametroExiste(c)) return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvCremacaoHistorico (idCremacao, idUsuario, dtHistorico, dsHistorico, dsOperacao) "
                                          "VALUES (:c, :u, GETDATE(), :h, :o) RETURNING idHistorico"));
                  q.bind(QStringLiteral("c"), c.value(QStringLiteral("@idCremacao")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")))
                      .bind(QStringLiteral("h"), texto(c, QStringLiteral("@dsHistorico"), 500))
                      .bind(QStringLiteral("o"), texto(c, QStringLiteral("@dsOperacao"), 1));
                  insereComChave(c, q, QStringLiteral("idHistorico"), {}, {});
              });

// ---- Services with their employees and notes of extra information ---------------------------------

static const bool kDetalhesDaCremacaoRegistrados = qrv::eventos::RegistraDetalhesDoRegistro(QStringLiteral("Cremacao"));

// ---- Attached files -----------------------------------------------------------------------------------

QRV_PROCEDURE("SPIqrvArquivoCremacao",
              {{"@idArquivo", Int, Out},
               {"@idCremacao", Int, In},
               {"@nmArquivo", Str, In, 250},
               {"@dsTamanho", Str, In, 150},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  if (!CremacaoDoParametroExiste(c) || c.str(QStringLiteral("@nmArquivo")).trimmed().isEmpty()) return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvArquivoCremacao (idCremacao, nmArquivo, dsTamanho) VALUES (:c, :n, :t) "
                                          "RETURNING idArquivo"));
                  q.bind(QStringLiteral("c"), c.value(QStringLiteral("@idCremacao")))
                      .bind(QStringLiteral("n"), texto(c, QStringLiteral("@nmArquivo"), 250))
                      .bind(QStringLiteral("t"), texto(c, QStringLiteral("@dsTamanho"), 150));
                  insereComChave(c, q, QStringLiteral("idArquivo"), {}, {});
              });

QRV_PROCEDURE("SPDqrvArquivoCremacao", {{"@idArquivo", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    excluiLinha(c, QStringLiteral("qrvArquivoCremacao"), QStringLiteral("idArquivo"));
});

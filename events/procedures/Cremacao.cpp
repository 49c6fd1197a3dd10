// The cremation and what hangs off it: SPIqrvCremacao, SPUqrvCremacao and SPDqrvCremacao write the
// cremation with its deceased or body member; the history rows, the services with their employees,
// the notes of extra information and the attached files each have their insert and delete. -1 in
// @Retorno when the cremation (or the row named) is not there or a required value is missing.
#include "events/procedures/ApoioDoEvento.h"
#include "records/qrvFalecido.h"
#include "records/qrvMembroCorpo.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

using qrv::registros::Coluna;
using qrv::registros::ColunaDe;
using qrv::registros::LinhaDaChamada;

// The cremation's own columns, in the order of the procedures' parameters: texts and dates as they were
// sent, keys of 0 or less as none.
const std::vector<Coluna>& ColunasDaCremacao() {
    constexpr auto C = qrv::registros::Forma::Chave;
    constexpr auto V = qrv::registros::Forma::ComoVeio;
    static const std::vector<Coluna> colunas = {
        {"@idTipoDocumentoEvento", "idTipoDocumentoEvento", Int, 0, C},
        {"@idCartorio", "idCartorio", Int, 0, C},
        {"@idTipoSepultamento", "idTipoSepultamento", Int, 0, C},
        {"@idFunerariaPrestadora", "idFunerariaPrestadora", Int, 0, C},
        {"@dtEvento", "dtEvento", DateTime, 0, V},
        {"@dsComentario", "dsComentario", Str, 250, V},
        {"@dsCausaMorte", "dsCausaMorte", Str, 240, V},
        {"@dsObservacoes", "dsObservacoes", Str, 240, V},
        {"@cdDeclaracaoObito", "cdDeclaracaoObito", Str, 50, V},
        {"@cdCertidaoObito", "cdCertidaoObito", Str, 50, V},
        {"@cdLivroObito", "cdLivroObito", Str, 50, V},
        {"@cdGuiaSepultamento", "cdGuiaSepultamento", Str, 60, V},
        {"@nnFolhaLivroObito", "nnFolhaLivroObito", Str, 10, V},
        {"@cdCertidaoObitoMatricula", "cdCertidaoObitoMatricula", Str, 50, V},
        {"@dsOutrosDocumentos", "dsOutrosDocumentos", Str, 240, V},
        {"@nnLivroSepultamento", "nnLivroSepultamento", Str, 15, V},
        {"@nnPaginaSepultamento", "nnPaginaSepultamento", Str, 15, V},
        {"@nnOrdemSepultamento", "nnOrdemSepultamento", Str, 15, V},
        {"@idTipoEvento", "idTipoEvento", Int, 0, C},
        {"@dtEventoFinal", "dtEventoFinal", DateTime, 0, V},
        {"@nnCremacaoForno", "nnCremacaoForno", Int, 0, V},
        {"@idPessoaSignatario", "idPessoaSignatario", Int, 0, C},
        {"@nmOperador", "nmOperador", Str, 150, V},
        {"@cdMicroFilmagem", "cdMicroFilmagem", Str, 20, V},
        {"@idLogradouroSignatario", "idLogradouroSignatario", Int, 0, C},
        {"@nnEndereco", "nnEndereco", Str, 5, V},
        {"@dsComplemento", "dsComplemento", Str, 100, V},
        {"@dsPontoRef", "dsPontoRef", Str, 80, V},
    };
    return colunas;
}

// The deceased as the cremation writes it: the person alone (the death's documents are the
// cremation's own), the address number and complement under parameters of their own (@nnEndereco and
// @dsComplemento are the signatory's), and a religion or kinship of 0 or less as none.
const std::vector<Coluna>& ColunasDoFalecidoCremado() {
    static const std::vector<Coluna> colunas = [] {
        std::vector<Coluna> c = qrv::registros::falecidos::ColunasDaPessoaFalecida();
        ColunaDe(c, "nnEndereco").parametro = "@nnEnderecoFalecido";
        ColunaDe(c, "dsComplementoEndereco").parametro = "@dsComplementoFalecido";
        ColunaDe(c, "idReligiao").forma = qrv::registros::Forma::Chave;
        ColunaDe(c, "idParentesco").forma = qrv::registros::Forma::Chave;
        return c;
    }();
    return colunas;
}

// The parameters of the insert (`insercao`) or of the update, in their order.
Signature AssinaturaDaCremacao(bool insercao) {
    Signature s;
    s.push_back({QStringLiteral("@idCremacao"), Int, insercao ? Out : In, 0});
    qrv::registros::AcrescentaParametros(s, ColunasDaCremacao());
    if (insercao) s.push_back({QStringLiteral("@flCadastroFalecido"), Bool, In, 0});
    if (!insercao) s.push_back({QStringLiteral("@idFalecido"), Int, In, 0});
    qrv::registros::AcrescentaParametros(s, ColunasDoFalecidoCremado());
    if (!insercao) s.push_back({QStringLiteral("@idMembroCorpo"), Int, In, 0});
    qrv::registros::AcrescentaParametros(s, qrv::registros::membros::ColunasDoMembroCorpo());
    s.push_back({QStringLiteral("@Retorno"), Int, Out, 0});
    return s;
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
    const int idPessoa =
        falecido ? qrv::registros::falecidos::InsereFalecido(c.con, LinhaDaChamada(c, ColunasDoFalecidoCremado()))
                 : qrv::registros::membros::InsereMembroCorpo(c.con, LinhaDaChamada(c, qrv::registros::membros::ColunasDoMembroCorpo()));
    const int idCremacao = static_cast<int>(qrv::registros::InsereLinha(
        c.con, QStringLiteral("qrvCremacao"), LinhaDaChamada(c, ColunasDaCremacao()), QStringLiteral("idCremacao")));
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
    qrv::registros::AlteraLinha(c.con, QStringLiteral("qrvCremacao"), LinhaDaChamada(c, ColunasDaCremacao()),
                                QStringLiteral("idCremacao"), idCremacao);
    // Only the person the cremation names is changed, whatever keys are sent.
    Query gravada(c.con);
    gravada.setSql(QStringLiteral("SELECT idFalecido, idMembroCorpo FROM qrvCremacao WHERE idCremacao = :id"));
    gravada.bind(QStringLiteral("id"), idCremacao).open();
    const int idFalecido = gravada.asInteger(QStringLiteral("idFalecido"));
    const int idMembro = gravada.asInteger(QStringLiteral("idMembroCorpo"));
    if (idFalecido > 0 && idFalecido == c.integer(QStringLiteral("@idFalecido")))
        qrv::registros::falecidos::AlteraFalecido(c.con, idFalecido, LinhaDaChamada(c, ColunasDoFalecidoCremado()));
    if (idMembro > 0 && idMembro == c.integer(QStringLiteral("@idMembroCorpo")))
        qrv::registros::membros::AlteraMembroCorpo(c.con, idMembro, LinhaDaChamada(c, qrv::registros::membros::ColunasDoMembroCorpo()));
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

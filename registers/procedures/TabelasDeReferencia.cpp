// SPI<tabela>, SPU<tabela> and SPD<tabela> of the small reference tables (see the header).
#include "registers/procedures/TabelasDeReferencia.h"

#include "platform/db/Query.h"

#include <QStringList>

using namespace qrv::db;

namespace qrv::registers {

namespace {

using T = ParamType;

// Entries are filled by position: table, key column, data columns (parameter, column, type,
// width), then optionally whether SPI takes the key last and which other tables hold this key. The
// order of the data columns is the parameter order of the signatures. A parameter may differ in
// name from its column, as @flMensagem does. The list must stay unchanged once built, because the
// registered procedures keep references to its elements, and it must be defined above
// kRegistrados, whose initializer walks it.
const std::vector<TabelaDeReferencia> kTabelas{
    {"qrvCartorio", "idCartorio",
     {{"@nmCartorio", "nmCartorio", T::String, 70}, {"@dsOutrosDados", "dsOutrosDados", T::String, 240}}},
    {"tbgEstadoCivil", "idEstadoCivil", {{"@dsEstadoCivil", "dsEstadoCivil", T::String}}, false,
     {{"qrvProcurador", "idEstadoCivil"}}},
    {"tbgProfissao", "idProfissao",
     {{"@nmProfissao", "nmProfissao", T::String, 100}, {"@flAposentado", "flAposentado", T::Boolean}},
     false,
     {{"qrvProcurador", "idProfissao"}}},
    {"tbgReligiao", "idReligiao",
     {{"@nmReligiao", "nmReligiao", T::String}, {"@dsCerimonial", "dsCerimonial", T::Memo}}},
    {"tbgTipoAposentadoria", "idTipoAposentadoria",
     {{"@nmTipoAposentadoria", "nmTipoAposentadoria", T::String, 100},
      {"@flGeraBeneficio", "flGeraBeneficio", T::Boolean}},
     true},
    {"qrvTipoJazigo", "idTipoJazigo",
     {{"@nmTipoJazigo", "nmTipoJazigo", T::String, 50},
      {"@qtGavetas", "qtGavetas", T::Integer},
      {"@flVertical", "flVertical", T::Boolean},
      {"@flDesativado", "flDesativado", T::Boolean},
      {"@flHorizontal", "flHorizontal", T::Boolean}}},
    {"qrvTipoEvento", "idTipoEvento",
     {{"@nmTipoEvento", "nmTipoEvento", T::String, 70},
      {"@flFim", "flFim", T::Boolean},
      {"@flCadastraFalecido", "flCadastraFalecido", T::Boolean},
      {"@flCadastraMembroCorpo", "flCadastraMembroCorpo", T::Boolean},
      {"@flLocalizaFalecido", "flLocalizaFalecido", T::Boolean},
      {"@flLocalizaMembroCorpo", "flLocalizaMembroCorpo", T::Boolean},
      {"@flOcupaGaveta", "flOcupaGaveta", T::Boolean},
      {"@flDesocupaGaveta", "flDesocupaGaveta", T::Boolean},
      {"@vlComissao", "vlComissao", T::Money},
      {"@flMensagem", "flInsereMensagemNotificaoFalecido", T::Boolean}}},
    {"qrvTipoSepultamento", "idTipoSepultamento", {{"@dsTipoSepultamento", "dsTipoSepultamento", T::String, 35}}},
    {"qrvTipoItem", "idTipoItem",
     {{"@nmTipoItem", "nmTipoItem", T::String, 50},
      {"@flExigeContrato", "flExigeContrato", T::Boolean},
      {"@flVertical", "flVertical", T::Boolean}},
     false,
     {{"qrvItem", "idTipoItem"}}},
    {"qrvTipoProtocolo", "idTipoProtocolo", {{"@nmTipoProtocolo", "nmTipoProtocolo", T::String, 50}}},
    {"qrvTipoAnexo", "idTipoAnexo", {{"@nmTipoAnexo", "nmTipoAnexo", T::String, 50}}},
    {"qrvStatus", "idStatus",
     {{"@nmStatus", "nmStatus", T::String, 50},
      {"@dsStatus", "dsStatus", T::String, 100},
      {"@flAtivo", "flAtivo", T::Boolean}}},
    {"qrvTipoContrato", "idTipoContrato",
     {{"@nmTipoContrato", "nmTipoContrato", T::String, 50}, {"@dsTipoContrato", "dsTipoContrato", T::String, 100}}},
    {"qrvServicoPrestado", "idServico",
     {{"@nmServico", "nmServico", T::String, 150}, {"@flDesativado", "flDesativado", T::Boolean}}},
};

// A flag column takes 0 or 1; an empty flag parameter stays Null (the event type's flFim). A text
// longer than its parameter keeps the parameter's width, as the parameter itself holds no more.
QVariant valorDaColuna(const ProcCall& c, const qrv::registros::Coluna& col) {
    // Null is tested before the type, since the flag branch below can only yield 1 or 0 and would
    // turn a missing flag into a definite value.
    if (c.isNull(QLatin1String(col.parametro))) return {};
    if (col.tipo == T::Boolean) return c.flag(QLatin1String(col.parametro)) ? 1 : 0;
    // Only texts with a positive width are cut: a 60-character @nmTipoJazigo, declared with 50, is
    // stored as its first 50 characters, while a text without a width goes on whole.
    if (col.tipo == T::String && col.tamanho > 0) return c.str(QLatin1String(col.parametro)).left(col.tamanho);
    return c.value(QLatin1String(col.parametro));
}

// Binds column i to the placeholder :p<i>. InsereLinha and AlteraLinha number their placeholders
// over the same list, so the three loops must keep the same naming and order or values land in the
// wrong columns.
void ligaDados(Query& q, const ProcCall& c, const TabelaDeReferencia& t) {
    for (std::size_t i = 0; i < t.colunas.size(); ++i)
        q.bind(QStringLiteral("p") + QString::number(i), valorDaColuna(c, t.colunas[i]));
}

}  // namespace

// Builds the statement from the description: for qrvTipoAnexo it is INSERT INTO qrvTipoAnexo
// (nmTipoAnexo) VALUES (:p0) RETURNING idTipoAnexo. A key value passed in is not read; the
// database supplies the key.
void InsereLinha(ProcCall& c, const TabelaDeReferencia& t) {
    QStringList colunas, valores;
    for (std::size_t i = 0; i < t.colunas.size(); ++i) {
        colunas << QLatin1String(t.colunas[i].coluna);
        valores << QStringLiteral(":p") + QString::number(i);
    }
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                 .arg(QLatin1String(t.nome), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                      QLatin1String(t.chave)));
    ligaDados(q, c, t);
    // Opened as a query instead of executed, because RETURNING yields a row that holds the new
    // key.
    q.open();
    const int chave = q.asInteger(QLatin1String(t.chave));
    c.setOutput(t.parametroDaChave(), chave);
    c.setOutput(QStringLiteral("@Retorno"), chave);
}

// True for a table without flag columns. The bodies here do not call it: without this check
// beforehand, a missing flag reaches the column as Null.
bool FlagsInformadas(const ProcCall& c, const TabelaDeReferencia& t) {
    for (const auto& col : t.colunas)
        if (col.tipo == T::Boolean && c.isNull(QLatin1String(col.parametro))) return false;
    return true;
}

// Writes every data column, so a parameter left Null replaces the stored value with Null; callers
// pass the whole row, not just what changed. For qrvTipoContrato the statement sets nmTipoContrato
// = :p0, dsTipoContrato = :p1 where idTipoContrato = :chave.
void AlteraLinha(ProcCall& c, const TabelaDeReferencia& t) {
    QStringList atribuicoes;
    for (std::size_t i = 0; i < t.colunas.size(); ++i)
        atribuicoes << QLatin1String(t.colunas[i].coluna) + QStringLiteral(" = :p") + QString::number(i);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave")
                 .arg(QLatin1String(t.nome), atribuicoes.join(QStringLiteral(", ")), QLatin1String(t.chave)));
    ligaDados(q, c, t);
    // The key has a placeholder name of its own, which cannot collide with the numbered p0, p1 and
    // so on of the data.
    q.bind(QStringLiteral("chave"), c.integer(t.parametroDaChave()));
    // A record another workstation removed meanwhile is not there to alter.
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
}

// Looks for references first and deletes only when none is found: a tbgProfissao row still used in
// qrvProcurador.idProfissao gives -1 and stays. The same -1 reports a row that does not exist, so
// the caller cannot tell the two cases apart.
void ExcluiLinha(ProcCall& c, const TabelaDeReferencia& t) {
    for (const ReferenciaExterna& r : t.referenciadaPor)
        if (LinhaExiste(c.con, QLatin1String(r.tabela), QLatin1String(r.coluna), c.value(t.parametroDaChave())))
            return c.setOutput(QStringLiteral("@Retorno"), -1);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :chave").arg(QLatin1String(t.nome), QLatin1String(t.chave)));
    q.bind(QStringLiteral("chave"), c.integer(t.parametroDaChave()));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
}

// Tabs and line breaks count as blanks too, since trimmed() strips all leading and trailing
// whitespace.
bool TextoVazio(const ProcCall& c, const QString& parametro) { return c.str(parametro).trimmed().isEmpty(); }

// `tabela` and `chave` become part of the SQL text, as identifiers cannot be bound, so they must
// be names fixed in the code; only `id` travels as a value.
bool LinhaExiste(Connection& con, const QString& tabela, const QString& chave, const QVariant& id) {
    // An SQL comparison with Null matches no row, so the answer is known without a query.
    if (id.isNull()) return false;
    Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :id LIMIT 1"));
    q.bind(QStringLiteral("id"), id).open();
    return !q.isEmpty();
}

// Derives the parameter list from the same description the bodies use, so a column added to a
// table reaches both. For tbgTipoAposentadoria, SPI gets @nmTipoAposentadoria, @flGeraBeneficio,
// @idTipoAposentadoria, @Retorno, while SPU gets the key first.
Signature Assinatura(const TabelaDeReferencia& t, Procedimento p) {
    const ParamSpec chave{t.parametroDaChave(), T::Integer,
                          p == Procedimento::Insercao ? ParamDir::InputOutput : ParamDir::Input};
    // The key moves to the end for the insert alone; update and delete ignore chaveDepoisDosDados.
    const bool chaveNoFim = p == Procedimento::Insercao && t.chaveDepoisDosDados;
    Signature s;
    if (!chaveNoFim) s.push_back(chave);
    if (p != Procedimento::Exclusao)
        for (const auto& col : t.colunas) s.push_back({QLatin1String(col.parametro), col.tipo, ParamDir::Input, col.tamanho});
    if (chaveNoFim) s.push_back(chave);
    s.push_back({QStringLiteral("@Retorno"), T::Integer, ParamDir::Output});
    return s;
}

// The comparison is exact, including upper and lower case. The pointer leads into kTabelas, so the
// caller must not free it.
const TabelaDeReferencia* TabelaDeReferenciaDe(const QString& nome) {
    for (const auto& t : kTabelas)
        if (nome == QLatin1String(t.nome)) return &t;
    return nullptr;
}

namespace {

// Registers three procedures for each table. The lambdas capture `t` by reference, which refers to
// the element inside kTabelas and not to the loop variable, so it stays valid after the loop ends.
bool registraProcedimentos() {
    for (const auto& t : kTabelas) {
        const QString nome = QLatin1String(t.nome);
        ProcRegistry::add(QStringLiteral("SPI") + nome, Assinatura(t, Procedimento::Insercao), [&t](ProcCall& c) { InsereLinha(c, t); });
        ProcRegistry::add(QStringLiteral("SPU") + nome, Assinatura(t, Procedimento::Alteracao), [&t](ProcCall& c) { AlteraLinha(c, t); });
        ProcRegistry::add(QStringLiteral("SPD") + nome, Assinatura(t, Procedimento::Exclusao), [&t](ProcCall& c) { ExcluiLinha(c, t); });
    }
    return true;
}

// Exists for the effect of its initializer, which fills the registry during static initialization.
// Within one source file, initialization follows the order of definition, so kTabelas is ready by
// then.
const bool kRegistrados = registraProcedimentos();

}  // namespace

}  // namespace qrv::registers

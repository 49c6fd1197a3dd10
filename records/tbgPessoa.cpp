/*
 * One list describes the person's columns across three tables, and the rest of the code is derived
 * from it. ParametrosDaPessoa looks up entries to declare procedure parameters, PreencheParametros
 * matches a procedure's inputs against the list to fill them, and LePessoa turns it into a SELECT
 * and reads the result back. A column added to the list therefore reaches the reader at once, and
 * a procedure once it declares the parameter. The person's key is not in the list and is handled
 * by hand in both the filling and the reading.
 */
#include "records/tbgPessoa.h"

#include "platform/db/Query.h"

#include <QStringList>
#include <stdexcept>

namespace qrv::registros::pessoas {

using D = DadosDaPessoa;
using qrv::registros::Coluna;

// The part tells LePessoa which table alias to use, so an entry under the wrong part would select
// a column from the wrong table. The @nmUsuarioConectado entry has no record member, and
// PreencheParametros recognises it by that; it writes the column nmUsuarioAlteracao.
const std::vector<CampoDaPessoa>& CamposDaPessoa() {
    using namespace qrv::db::sig;
    constexpr Parte C = Parte::Comum, F = Parte::Fisica, J = Parte::Juridica;
    static const std::vector<CampoDaPessoa> campos = {
        {C, {{"@nmPessoa", "nmPessoa", Str, kLarguraNome}, &D::nmPessoa}},
        {C, {{"@flPessoaFisica", "flPessoaFisica", Bool}, &D::flPessoaFisica}},
        {C, {{"@cdTelefones", "cdTelefones", Str, kLarguraTelefones}, &D::cdTelefones}},
        {C, {{"@dsEmail", "dsEmail", Str, kLarguraEmail}, &D::dsEmail}},
        {C, {{"@cdFoneSMS", "cdFoneSMS", Str, kLarguraFoneSMS}, &D::cdFoneSMS}},
        {C, {{"@nmUsuarioConectado", "nmUsuarioAlteracao", Str, kLarguraUsuario}}},
        {F, {{"@dtNascimento", "dtNascimento", DateTime}, &D::dtNascimento}},
        {F, {{"@dtFalecimento", "dtFalecimento", DateTime}, &D::dtFalecimento}},
        {F, {{"@flMasculino", "flMasculino", Bool}, &D::flMasculino}},
        {F, {{"@cdCPF", "cdCPF", Str, 11}, &D::cdCPF}},
        {F, {{"@cdRG", "cdRG", Str, 20}, &D::cdRG}},
        {F, {{"@idEstadoCivil", "idEstadoCivil", Int}, &D::idEstadoCivil}},
        {F, {{"@idProfissao", "idProfissao", Int}, &D::idProfissao}},
        {F, {{"@idCidadeNascimento", "idCidadeNascimento", Int}, &D::idCidadeNascimento}},
        {F, {{"@idReligiao", "idReligiao", Int}, &D::idReligiao}},
        {F, {{"@dsApelido", "dsApelido", Str, 30}, &D::dsApelido}},
        {F, {{"@idTipoAposentadoria", "idTipoAposentadoria", Int}, &D::idTipoAposentadoria}},
        {F, {{"@dsNomeSocial", "dsNomeSocial", Str, 100}, &D::dsNomeSocial}},
        {F, {{"@idGenero", "idGenero", Int}, &D::idGenero}},
        {J, {{"@nmRazaoSocial", "nmRazaoSocial", Str, 70}, &D::nmRazaoSocial}},
        {J, {{"@cdCNPJ", "cdCNPJ", Str, 14}, &D::cdCNPJ}},
        {J, {{"@dsSenha", "dsSenha", Str, 100}, &D::dsSenha}},
        {J, {{"@dsEmailResponsavel", "dsEmailResponsavel", Str, kLarguraEmail}, &D::dsEmailResponsavel}},
    };
    return campos;
}

// Case is ignored, so "@cdcpf" finds @cdCPF. The reference points into the static list and stays
// valid.
const CampoDaPessoa& CampoDoParametro(const QString& parametro) {
    for (const CampoDaPessoa& c : CamposDaPessoa())
        if (parametro.compare(QLatin1String(c.campo.coluna.parametro), Qt::CaseInsensitive) == 0) return c;
    throw std::out_of_range(("A pessoa não tem o parâmetro " + parametro).toStdString());
}

qrv::db::Signature ParametrosDaPessoa(std::initializer_list<const char*> parametros, bool comLarguras) {
    std::vector<Coluna> colunas;
    for (const char* p : parametros) {
        // A copy, so dropping the width below does not alter the shared list. Without widths,
        // @dsEmail goes from 70 to 0 while @nmPessoa keeps 60.
        Coluna c = CampoDoParametro(QLatin1String(p)).campo.coluna;
        // The name keeps its width wherever it is written.
        if (!comLarguras && c.tipo == qrv::db::ParamType::String && QLatin1String(c.parametro) != QLatin1String("@nmPessoa"))
            c.tamanho = 0;
        colunas.push_back(c);
    }
    qrv::db::Signature s;
    qrv::registros::AcrescentaParametros(s, colunas);
    return s;
}

// The procedure's own parameter list decides what is sent: values it does not take are skipped,
// and inputs the list does not know are left for the caller to set.
void PreencheParametros(qrv::db::StoredProc& sp, const DadosDaPessoa& d, const QString& usuario) {
    std::vector<qrv::registros::CampoDe<DadosDaPessoa>> tomados;
    bool tomaUsuario = false, tomaChave = false;
    for (const qrv::db::ProcParam& p : sp.params()) {
        if (p.dir != qrv::db::ParamDir::Input) continue;
        tomaChave = tomaChave || p.name.compare(QLatin1String("@idPessoa"), Qt::CaseInsensitive) == 0;
        for (const CampoDaPessoa& c : CamposDaPessoa()) {
            if (p.name.compare(QLatin1String(c.campo.coluna.parametro), Qt::CaseInsensitive) != 0) continue;
            // An entry with any of the three member pointers is filled from the record; one with
            // none can only be the connected user, whose value comes from `usuario`.
            if (c.campo.chave || c.campo.texto || c.campo.marca)
                tomados.push_back(c.campo);
            else
                tomaUsuario = true;
        }
    }
    qrv::registros::PreencheCampos(sp, tomados, d);
    // Set directly from the record, so a key of 0 is passed as 0 and not turned into Null as list
    // keys are.
    if (tomaChave) sp.setValue(QStringLiteral("@idPessoa"), d.idPessoa);
    if (tomaUsuario) sp.setValue(QStringLiteral("@nmUsuarioConectado"), usuario);
}

std::optional<DadosDaPessoa> LePessoa(qrv::db::Connection& con, int idPessoa) {
    // Built on the first call and reused, since the column list does not change.
    static const QString sql = [] {
        QStringList colunas{QStringLiteral("P.idPessoa")};
        for (const CampoDaPessoa& c : CamposDaPessoa()) {
            const char* alias = c.parte == Parte::Fisica ? "PF." : c.parte == Parte::Juridica ? "PJ." : "P.";
            colunas << QLatin1String(alias) + QLatin1String(c.campo.coluna.coluna);
        }
        // Left joins keep a person who has only one of the two parts, or neither; an inner join
        // would lose every natural person without a legal row. The key is taken from P because the
        // joined tables have an idPessoa too.
        return QStringLiteral("SELECT %1 FROM tbgPessoa P LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                              "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa WHERE P.idPessoa = :id")
            .arg(colunas.join(QStringLiteral(", ")));
    }();
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), idPessoa).open();
    if (q.isEmpty()) return std::nullopt;
    DadosDaPessoa d;
    std::vector<qrv::registros::CampoDe<DadosDaPessoa>> campos;
    for (const CampoDaPessoa& c : CamposDaPessoa()) campos.push_back(c.campo);
    qrv::registros::LeCampos(q, campos, d);
    // The list has no entry for the key, so LeCampos does not set it.
    d.idPessoa = q.asInteger(QStringLiteral("idPessoa"));
    return d;
}

}  // namespace qrv::registros::pessoas

/*
 * Maps the deceased's row to the DadosDoFalecido record and back. The columns are kept as two
 * lists, the person and the death's documents, and joined into one; the reader uses the joined
 * list, while callers that write can ask for the columns of the whole or of the person alone. The
 * writers take a row of values instead of the record, so the caller decides which columns are
 * touched. The key is in neither list and travels separately.
 */
#include "records/qrvFalecido.h"

#include "platform/db/Query.h"

namespace qrv::registros::falecidos {

using D = DadosDoFalecido;
using qrv::registros::CampoDe;
using qrv::registros::Coluna;

namespace {

// Given to every column of both lists, so one added without it would be treated differently from
// its neighbours. It follows the width, which is why columns that are not text carry an explicit 0
// there.
constexpr auto kComoVeio = qrv::registros::Forma::ComoVeio;

// Widths belong to this table and differ from the contract's for the same names: nmPai takes 100
// characters here against 50 there, and nnEndereco 10 against 5.
const std::vector<CampoDe<DadosDoFalecido>>& CamposDaPessoa() {
    using namespace qrv::db::sig;
    static const std::vector<CampoDe<DadosDoFalecido>> campos = {
        {{"@nmFalecido", "nmFalecido", Str, 80, kComoVeio}, &D::nmFalecido},
        {{"@dtNascimento", "dtNascimento", DateTime, 0, kComoVeio}, &D::dtNascimento},
        {{"@dtFalecimento", "dtFalecimento", DateTime, 0, kComoVeio}, &D::dtFalecimento},
        {{"@nmPai", "nmPai", Str, 100, kComoVeio}, &D::nmPai},
        {{"@nmMae", "nmMae", Str, 100, kComoVeio}, &D::nmMae},
        {{"@flMasculino", "flMasculino", Bool, 0, kComoVeio}, &D::flMasculino},
        {{"@qtFilhos", "qtFilhos", Int, 0, kComoVeio}, &D::qtFilhos},
        {{"@nmLogradouro", "nmLogradouro", Str, 80, kComoVeio}, &D::nmLogradouro},
        {{"@nnEndereco", "nnEndereco", Str, 10, kComoVeio}, &D::nnEndereco},
        {{"@nmBairro", "nmBairro", Str, 50, kComoVeio}, &D::nmBairro},
        {{"@nmCidade", "nmCidade", Str, 50, kComoVeio}, &D::nmCidade},
        {{"@dsComplementoEndereco", "dsComplementoEndereco", Str, 50, kComoVeio}, &D::dsComplementoEndereco},
        {{"@cdCEP", "cdCEP", Str, 10, kComoVeio}, &D::cdCEP},
        {{"@dsPontoRefReside", "dsPontoRefReside", Str, 80, kComoVeio}, &D::dsPontoRefReside},
        {{"@idReligiao", "idReligiao", Int, 0, kComoVeio}, &D::idReligiao},
        {{"@idParentesco", "idParentesco", Int, 0, kComoVeio}, &D::idParentesco},
    };
    return campos;
}

// Kept apart from the person so that ColunasDaPessoaFalecida can leave these columns out. A column
// put in the wrong list would therefore change what a write of the person alone covers.
const std::vector<CampoDe<DadosDoFalecido>>& CamposDoObito() {
    using namespace qrv::db::sig;
    static const std::vector<CampoDe<DadosDoFalecido>> campos = {
        {{"@cdDeclaracaoObito", "cdDeclaracaoObito", Str, 50, kComoVeio}, &D::cdDeclaracaoObito},
        {{"@cdCertidaoObito", "cdCertidaoObito", Str, 50, kComoVeio}, &D::cdCertidaoObito},
        {{"@cdLivroObito", "cdLivroObito", Str, 50, kComoVeio}, &D::cdLivroObito},
        {{"@nnFolhaLivroObito", "nnFolhaLivroObito", Str, 10, kComoVeio}, &D::nnFolhaLivroObito},
        {{"@cdCertidaoObitoMatricula", "cdCertidaoObitoMatricula", Str, 50, kComoVeio}, &D::cdCertidaoObitoMatricula},
        {{"@dsOutrosDocumentos", "dsOutrosDocumentos", Str, 240, kComoVeio}, &D::dsOutrosDocumentos},
        {{"@dsObservacoes", "dsObservacoes", Str, 240, kComoVeio}, &D::dsObservacoes},
        {{"@dsCausaMorte", "dsCausaMorte", Str, 240, kComoVeio}, &D::dsCausaMorte},
        {{"@flTanato", "flTanato", Bool, 0, kComoVeio}, &D::flTanato},
        {{"@idCartorio", "idCartorio", Int, 0, kComoVeio}, &D::idCartorio},
        {{"@idTipoSepultamento", "idTipoSepultamento", Int, 0, kComoVeio}, &D::idTipoSepultamento},
    };
    return campos;
}

}  // namespace

// The person's 16 columns come first and the 11 of the death follow, 27 in all; the parameters
// keep that order.
const std::vector<CampoDe<DadosDoFalecido>>& CamposDoFalecido() {
    static const std::vector<CampoDe<DadosDoFalecido>> campos = [] {
        // A copy, so that appending to it leaves the person's own list at 16 entries.
        std::vector<CampoDe<DadosDoFalecido>> todos = CamposDaPessoa();
        // The two calls give iterators of the same vector only because CamposDoObito returns a
        // reference to its static; returned by value, they would belong to different vectors.
        todos.insert(todos.end(), CamposDoObito().begin(), CamposDoObito().end());
        return todos;
    }();
    return campos;
}

// Builds a new vector on each call, which the caller owns and may change without affecting the
// shared list.
std::vector<Coluna> ColunasDoFalecido() { return qrv::registros::ColunasDosCampos(CamposDoFalecido()); }

std::vector<Coluna> ColunasDaPessoaFalecida() { return qrv::registros::ColunasDosCampos(CamposDaPessoa()); }

// The columns read are those of the joined list, so a column added to either part is read without
// a change here.
std::optional<DadosDoFalecido> LeFalecido(qrv::db::Connection& con, int idFalecido) {
    auto d = qrv::registros::LeRegistro(con, QStringLiteral("qrvFalecido"), QStringLiteral("idFalecido"), idFalecido,
                                        CamposDoFalecido());
    // The key is not among the listed columns, so without this line a found record would keep
    // idFalecido at 0, the value for none.
    if (d) d->idFalecido = idFalecido;
    return d;
}

// The new key is narrowed to int, the type the record and AlteraFalecido use for it, so keys must
// stay within 2147483647.
int InsereFalecido(qrv::db::Connection& con, const qrv::registros::Linha& falecido) {
    return static_cast<int>(qrv::registros::InsereLinha(con, QStringLiteral("qrvFalecido"), falecido, QStringLiteral("idFalecido")));
}

// Columns absent from the row are not rewritten: a row made from the person's columns alone leaves
// the death's documents as they were. Nothing is returned, so a caller that must know whether the
// key exists has to check it first.
void AlteraFalecido(qrv::db::Connection& con, int idFalecido, const qrv::registros::Linha& falecido) {
    qrv::registros::AlteraLinha(con, QStringLiteral("qrvFalecido"), falecido, QStringLiteral("idFalecido"), idFalecido);
}

}  // namespace qrv::registros::falecidos

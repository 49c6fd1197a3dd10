#include "registers/ListaDeLogradouros.h"

#include "platform/db/NameSearch.h"
#include "registers/BuscaDeEnderecos.h"

namespace qrv::enderecos {

QString SelectDeLogradouros() {
    return QStringLiteral("SELECT L.idLogradouro, L.nmLogradouro, L.cdCEP, L.idBairro, B.nmBairro, C.nmCidade, "
                          "L.idDistrito, L.flHomologado, E.sgEstado "
                          "FROM tbgLogradouro L "
                          "LEFT JOIN tbgDistrito D ON L.idDistrito = D.idDistrito "
                          "LEFT JOIN tbgBairro B ON L.idBairro = B.idBairro "
                          "LEFT JOIN tbgCidade C ON B.idCidade = C.idCidade "
                          "LEFT JOIN tbgEstado E ON C.idEstado = E.idEstado WHERE 1 = 1");
}

QString OrdemDeLogradouros() {
    return QStringLiteral(" ORDER BY ") +
           qrv::db::keptNameOrder({qrv::db::NameColumn::onRow(kNomeDaCidade, QStringLiteral("C")),
                                   qrv::db::NameColumn::onRow(kNomeDoBairro, QStringLiteral("B")),
                                   qrv::db::NameColumn::onRow(kNomeDoLogradouro, QStringLiteral("L"))});
}

}  // namespace qrv::enderecos

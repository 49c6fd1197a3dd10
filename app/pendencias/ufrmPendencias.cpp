/*
 * Binds each window class to its description and creates the window for a notice type. Each
 * constructor looks up its own class name in the shared list and hands the result to
 * TfrmPendencia, which does the rest. A further kind therefore needs a description with the exact
 * class name, a class and a case in the factory.
 */
#include "app/pendencias/ufrmPendencias.h"

#include <stdexcept>

using qrv::pendencias::DescricaoDePendencia;
using qrv::pendencias::DescricoesDePendencia;

namespace {

// Compares the characters, since equal literals may have different addresses. The reference
// returned points into the shared list, which must stay unchanged while a window uses it.
const DescricaoDePendencia& descricaoDe(const char* classe) {
    for (const auto& d : DescricoesDePendencia())
        if (qstrcmp(d.classe, classe) == 0) return d;
    // Thrown while the base's arguments are evaluated, so no window is built without a
    // description.
    throw std::logic_error(std::string("pendência sem descrição: ") + classe);
}

}  // namespace

TfrmPendenciaTransferenciaEstoque::TfrmPendenciaTransferenciaEstoque(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaTransferenciaEstoque"), parent) {}

TfrmPendenciaTransferenciaVeiculo::TfrmPendenciaTransferenciaVeiculo(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaTransferenciaVeiculo"), parent) {}

TfrmPendenciaTransferenciaPatrimonio::TfrmPendenciaTransferenciaPatrimonio(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaTransferenciaPatrimonio"), parent) {}

TfrmPendenciaTransferenciaFardamento::TfrmPendenciaTransferenciaFardamento(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaTransferenciaFardamento"), parent) {}

TfrmPendenciaBaixaItensOS::TfrmPendenciaBaixaItensOS(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaBaixaItensOS"), parent) {}

TfrmPendenciaOSAbertas::TfrmPendenciaOSAbertas(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciaOSAbertas"), parent) {}

TfrmPendenciapedidoFloricultura::TfrmPendenciapedidoFloricultura(QWidget* parent) : TfrmPendencia(descricaoDe("TfrmPendenciapedidoFloricultura"), parent) {}

// The windows get no parent, which leaves the returned pointer as their sole owner. Callers must
// test for nullptr before using it.
std::unique_ptr<TfrmPendencia> qrv::pendencias::CriaJanelaDePendencia(int tipoAviso) {
    switch (tipoAviso) {
    case 1: return std::make_unique<TfrmPendenciaTransferenciaEstoque>();
    case 2: return std::make_unique<TfrmPendenciaTransferenciaVeiculo>();
    case 3: return std::make_unique<TfrmPendenciaTransferenciaPatrimonio>();
    case 4: return std::make_unique<TfrmPendenciaTransferenciaFardamento>();
    case 5: return std::make_unique<TfrmPendenciaBaixaItensOS>();
    case 6: return std::make_unique<TfrmPendenciaOSAbertas>();
    case 8: return std::make_unique<TfrmPendenciapedidoFloricultura>();
    default: return nullptr;
    }
}

/*
 * Runs one online world step: the connection's arrivals go into J::paso and its outgoing messages
 * go to the room.
 */
#include "red/paso.hpp"

bool pasoEnLinea(ScriptHost& h, Conexion& c, double dt, double mx, double mz, std::vector<std::string>& lotes,
                 Paso& paso, std::string& error, const std::function<void(std::string_view)>& alSalir)
{
    lotes.clear();
    std::string perdida;
    RedDelPaso red;
    // The lost connection's text reaches J::paso through red.perdida.
    if (!recibirTodo(c, lotes, perdida))
        red.perdida = &perdida;
    red.lotes = lotes;
    red.enviar = [&](std::string_view bytes) {
        if (alSalir)
            alSalir(bytes);
        enviar(c, bytes);
    };
    return J::paso(h, dt, mx, mz, &red, paso, error);
}

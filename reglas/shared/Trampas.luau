-- Floor traps of the maze stage. Their state comes from the clock alone, so the server (which
-- applies the damage) and the clients (which draw them) agree without sending anything.
local Trampas = {}

Trampas.Periodo = 11
Trampas.Aviso = 1.4
Trampas.Activa = 3
Trampas.Dano = 7
Trampas.Cada = 0.5

-- Each trap: { tipo, x, z, radio, fase }; x = r cos angle, z = r sin angle.
Trampas.Lista = {}

local function poner(tipo, distancia, grados, radio, fase)
	local a = math.rad(grados)
	table.insert(Trampas.Lista, {
		tipo = tipo,
		x = distancia * math.cos(a),
		z = distancia * math.sin(a),
		radio = radio,
		fase = fase,
	})
end

for i = 0, 5 do
	poner("fuego", 48, i * 60, 9, (i % 3) * 3.6)
end
for i, grados in { 10, 170, 190, 350 } do
	poner("sierra", 116, grados, 10, (i % 2) * 5.5)
end

-- 0 stowed, 1 warning, 2 active.
function Trampas.estado(trampa, t)
	local k = (t + trampa.fase) % Trampas.Periodo
	if k < Trampas.Aviso then
		return 1
	elseif k < Trampas.Aviso + Trampas.Activa then
		return 2
	end
	return 0
end

return Trampas

-- A whole match on the game's own rules at the frame step, with one person seated as in the
-- offline self-test: the phases come in order up to the next match's "espera", the leader's
-- route passes through the duel, and the winner is published (and agrees with the robots'
-- health) before "fin" begins.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local Partida = W.requerir(W.servidor.Partida)
local marcador = RS.Partida

local etapas = {}
local vistos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, a)
	vistos[nombre] = (vistos[nombre] or 0) + 1
	if nombre == "etapa" then
		table.insert(etapas, a)
	end
end)

local function tocar(tecla)
	J.tecla(tecla, "Keyboard", true)
	J.tecla(tecla, "Keyboard", false)
end

J.sentarse("Combate")

local fases = { J.fase() }
local alFin = nil -- { Ganador, health 1, health 2 } when "fin" began
local i = 0
-- The longest match: 25 + 90 + 105 + 8 + 270 (+ 4 of arrival and 38 of duel) + 12 s.
while i < 600 * 60 do
	J.paso(DT, 0, -1)
	if i % 20 == 0 then
		for _, tecla in { "Q", "E", "Space", "F" } do
			tocar(tecla)
		end
	end
	local f = J.fase()
	if f ~= fases[#fases] then
		table.insert(fases, f)
		if f == "fin" then
			local r1, r2 = Partida.bandos[1].robot, Partida.bandos[2].robot
			alFin = { marcador:GetAttribute("Ganador"), r1.vida, r2.vida }
		end
		if #fases == 7 then
			break
		end
	end
	i += 1
end

caso("las fases van en orden hasta la espera siguiente", function()
	igual(table.concat(fases, " "), "espera tanques zords fusion robots fin espera")
end)

caso("la ruta del líder pasa por el duelo", function()
	local prefijo = { "naves", "llegada", "duelo", "chatarra", "premio" }
	igual(table.concat(etapas, " ", 1, math.min(#etapas, #prefijo)), table.concat(prefijo, " "))
	igual(vistos.duelo, 1, "un duelo")
	igual(vistos.finDuelo, 1, "que terminó")
end)

caso("el ganador se publica al terminar y va con la vida de los robots", function()
	cierto(alFin ~= nil, "llegó al fin")
	local g, v1, v2 = alFin[1], alFin[2], alFin[3]
	local esperado = if v1 > v2 then 1 elseif v2 > v1 then 2 else 0
	igual(g, esperado, `Ganador con vidas {v1} y {v2}`)
end)

caso("sin fallos de guion", function()
	igual(fallosDelAnfitrion(), 0, "fallos")
end)

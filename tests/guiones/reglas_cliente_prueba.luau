-- The client's controls on the game's own rules: keys, the HUD's callbacks for seats, crew,
-- vote and bots, notices from the server, and the camera's three views. A stand-in HUD
-- records what the client shows and lets the test press its buttons.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W

local hud = { avisos = {}, anuncios = {} }
function hud.avisar(texto)
	table.insert(hud.avisos, texto)
end
function hud.anunciar(texto)
	table.insert(hud.anuncios, texto)
end
do
	local m = W.cliente:FindFirstChild("Pantalla")
	if m == nil then
		m = W.nuevo("ModuleScript")
		m.Name = "Pantalla"
		m.Parent = W.cliente
	end
	W.modulos[m] = hud
end

J.empezar()
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local marcador = RS.Partida
local robots = W.espacio.Robots
local yo = W.jugador

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function tocar(tecla)
	J.tecla(tecla, "Keyboard", true)
	J.tecla(tecla, "Keyboard", false)
end

local function ultimoAviso()
	return hud.avisos[#hud.avisos]
end

caso("de pie: la tarjeta de un rol pide sentarse y nada se manda", function()
	hud.alTocarRol("Piloto")
	igual(ultimoAviso(), "Primero siéntate en un puesto")
	hud.alUsar("vista")
	igual(J.camara.vista, 1, "vista no cambia de pie")
	pasos(1)
	igual(robots.Vulcano:GetAttribute("RolPiloto"), nil)
end)

caso("sentado: tarjetas de rol, votos, bots y levantarse", function()
	J.sentarse("Combate")
	pasos(2)
	for _, c in {
		-- { role tapped, notice expected, holder of "Piloto" afterwards }
		{ "Combate", "Este es tu asiento: usa Levantarse para dejarlo", nil },
		{ "Piloto", nil, 1 },
		{ "Piloto", nil, nil },
	} do
		local antes = #hud.avisos
		hud.alTocarRol(c[1])
		pasos(1)
		igual(#hud.avisos > antes and ultimoAviso() or nil, c[2], c[1] .. ": aviso")
		igual(robots.Vulcano:GetAttribute("RolPiloto"), c[3], c[1] .. ": Piloto")
	end

	hud.alVotar(8)
	pasos(20)
	igual(marcador:GetAttribute("Votos8"), 1, "el voto llega")
	local bots = marcador:GetAttribute("Bots")
	hud.alUsar("bots")
	pasos(1)
	igual(marcador:GetAttribute("Bots"), bots % 3 + 1, "bots cambia de nivel")

	tocar("X")
	pasos(1)
	for _, r in Config.Roles do
		if r.id ~= "Capitan" then
			igual(robots.Vulcano:GetAttribute("Rol" .. r.id), 1, "X toma el rol libre " .. r.id)
		end
	end

	local vista = J.camara.vista
	hud.alUsar("vista")
	igual(J.camara.vista, vista % 3 + 1, "vista pasa a la siguiente")
	tocar("V")
	igual(J.camara.vista, (vista + 1) % 3 + 1, "V también")
	tocar("Z")
	pasos(2)
	igual(J.sentado(), false, "Z levanta")
	igual(robots.Vulcano:GetAttribute("RolCombate"), nil, "sus roles vuelven a los bots")
end)

caso("el líder no se levanta durante la partida", function()
	J.sentarse("Capitan")
	pasos(2)
	J.depurar("tanques")
	pasos(2)
	igual(J.fase(), "tanques")
	tocar("Z")
	pasos(2)
	cierto(J.sentado(), "sigue sentado")
	igual(ultimoAviso(), "👑 El líder no deja su puesto: tu equipo te necesita")
	J.depurar("espera")
	pasos(2)
	tocar("Z")
	pasos(2)
	igual(J.sentado(), false, "en la espera sí se levanta")
end)

caso("los avisos del servidor llegan al HUD", function()
	J.sentarse("Combate")
	pasos(2)
	RS.Accion:FireServer("depurar", "tanques")
	pasos(1)
	igual(ultimoAviso(), "🛠️ Depuración: tanques")
	RS.Accion:FireServer("depurar", "espera")
	pasos(1)
	tocar("K")
	pasos(1)
	cierto(yo:GetAttribute("Zelan") ~= nil, "K desea otro robot")
	cierto(yo:GetAttribute("Zelan") ~= robots.Glaciar:GetAttribute("Zelan"), "nunca el del rival")
end)

caso("la palanca mueve el robot solo a quien tiene Piloto", function()
	local Partida = W.requerir(W.servidor.Partida)
	local robot = Partida.bandos[1].robot
	J.paso(DT, 0, -1)
	J.paso(DT, 0, -1)
	igual(robot.avance, 0, "sin Piloto no se manda nada")
	hud.alTocarRol("Piloto")
	pasos(1)
	for _, c in {
		-- { stick x, stick z, forward, sideways }
		{ 0, -1, 1, 0 },
		{ 0.52, 0, 0, 0.5 },
		{ -0.3, 0.77, -0.8, -0.3 },
		{ 0, 0, 0, 0 },
	} do
		for _ = 1, 6 do
			J.paso(DT, c[1], c[2])
		end
		cerca(robot.avance, c[3], 1e-6, `avance con ({c[1]}, {c[2]})`)
		cerca(robot.lado, c[4], 1e-6, `lado con ({c[1]}, {c[2]})`)
	end
	hud.alTocarRol("Piloto")
	pasos(1)
end)

-- Where a point falls on the screen: negative x is left of the centre.
local function enPantalla(p)
	local c = W.espacio.CurrentCamera.CFrame
	return (p - c.Position):Dot(c.RightVector), (p - c.Position):Dot(c.LookVector)
end

caso("la cámara: Estadio con los dos robots y el propio a la izquierda, Seguir detrás del propio", function()
	J.sentarse("Combate")
	pasos(2)
	J.camara.poner(3)
	pasos(3)
	local mio = robots.Vulcano:GetAttribute("Lugar").Position
	local suyo = robots.Glaciar:GetAttribute("Lugar").Position
	local xm, zm = enPantalla(mio)
	local xs, zs = enPantalla(suyo)
	cierto(zm > 0 and zs > 0, "los dos delante de la cámara")
	cierto(xm < 0 and xs > 0, "el propio a la izquierda, el rival a la derecha")
	J.camara.poner(2)
	pasos(3)
	local c = W.espacio.CurrentCamera.CFrame
	cierto(vector.magnitude(c.Position - mio) < vector.magnitude(c.Position - suyo), "más cerca del propio")
	local _, z = enPantalla(suyo)
	cierto(z > 0, "mira al rival")
	igual(J.camara.nombre(), "Seguir")
	J.camara.cambiar()
	igual(J.camara.nombre(), "Estadio")
	J.camara.cambiar()
	igual(J.camara.nombre(), "Puente")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)

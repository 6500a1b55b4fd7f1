-- The client's start-up and controls: it reads the scoreboard and the robots' attributes,
-- turns keys and buttons into requests through "Accion", and places the camera. It decides
-- nothing: the server checks every request again.
local Players = game:GetService("Players")
local RS = game:GetService("ReplicatedStorage")
local UIS = game:GetService("UserInputService")
local RunService = game:GetService("RunService")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))
local Camara = require(Cliente:WaitForChild("Camara"))

-- Client modules of later stages of the game; until they exist their calls do nothing.
local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Pantalla = opcional(Cliente, "Pantalla")
local Animador = opcional(Cliente, "Animador")
local Flota = opcional(Cliente, "Flota")
local Objetos = opcional(Cliente, "Objetos")
local Gigante = opcional(Cliente, "Gigante")
local Efectos = opcional(Cliente, "Efectos")
local Sonido = opcional(Cliente, "Sonido")
local Estadio = opcional(Cliente, "Estadio")
local Vuelo = opcional(Cliente, "Vuelo")
local Lava = opcional(Cliente, "Lava")
local Armas = opcional(Compartido, "Armas")

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local jugador = Players.LocalPlayer
local accion = RS:WaitForChild("Accion")
local carpetaRobots = workspace:WaitForChild("Robots")
workspace:WaitForChild("Naves")
workspace:WaitForChild("Arena")
local partida = RS:WaitForChild("Partida")

for _, modelo in carpetaRobots:GetChildren() do
	llamar(Animador, "agregar", modelo)
end
llamar(Estadio, "construir", workspace:FindFirstChild("Arena"))
llamar(Gigante, "construir", workspace:FindFirstChild("Arena"))
llamar(Lava, "construir", workspace:FindFirstChild("Arena"))
pcall(function()
	game:GetService("StarterGui"):SetCoreGuiEnabled(Enum.CoreGuiType.PlayerList, false)
end)

local controles = nil
do
	local scripts = jugador:FindFirstChild("PlayerScripts")
	local modulo = scripts and scripts:FindFirstChild("PlayerModule")
	if modulo then
		controles = require(modulo):GetControls()
	end
end

-- Key map: per group, action → keyboard key and label, gamepad button and label.
local TECLAS = {
	unidad = {
		{ "ataque", "Q", "Q o clic", "ButtonR2", "R2" },
		{ "impulso", "E", "E", "ButtonL2", "L2" },
		{ "especial", "F", "F", "ButtonR1", "R1" },
		{ "salto", "R", "R", "ButtonB", "B" },
		{ "guardia", "G", "G", "ButtonL1", "L1" },
		{ "apoyo", "C", "C", "ButtonX", "X" },
		{ "elegir", "T", "T", "DPadRight", "Cruceta →" },
		{ "otraNave", "X", "X", "ButtonY", "Y" },
		{ "subir", "B", "B", "ButtonL3", "L3" },
	},
	duelo = {
		{ "laser", "Q", "Q o clic", "ButtonR2", "R2" },
		{ "empujar", "E", "E", "ButtonL2", "L2" },
	},
	cabeza = {
		{ "ojos", "Q", "Q", "ButtonL1", "L1" },
		{ "drones", "E", "E", "ButtonR1", "R1" },
		{ "repararChatarra", "R", "R", "ButtonX", "X" },
		{ "armaLider", "T", "T", "ButtonY", "Y" },
		{ "quitarVirus", "F", "F", "ButtonB", "B" },
		{ "orden", "G", "G", "DPadUp", "Cruceta ↑" },
		{ "desacoplar", "B", "B", "ButtonL3", "L3" },
		{ "agarrar", "C", "C", "ButtonR2", "R2" },
	},
	robot = {
		{ "golpeI", "Q", "Q", "ButtonL1", "L1" },
		{ "golpeD", "E", "E", "ButtonR1", "R1" },
		{ "tecnica", "Space", "Espacio", "ButtonA", "A" },
		{ "misiles", "R", "R", "ButtonX", "X" },
		{ "escudo", "F", "F", "ButtonB", "B" },
		{ "energia", "T", "T", "ButtonY", "Y" },
		{ "orden", "G", "G", "DPadUp", "Cruceta ↑" },
		{ "libres", "X", "X", "ButtonSelect", "Select" },
		{ "armaRobot", "J", "J", "DPadRight", "Cruceta →" },
		{ "agarrar", "C", "C", "ButtonR2", "R2" },
		{ "reparar", "H", "H", "ButtonL2", "L2" },
		{ "escaneo", "Y", "Y", "ButtonR3", "R3" },
		{ "desacoplar", "B", "B", "ButtonL3", "L3" },
	},
	armeria = { { "otraArma", "N", "N", "DPadUp", "Cruceta ↑" } },
	clase = { { "otraClase", "U", "U", "DPadRight", "Cruceta →" } },
	hangar = { { "otroZelan", "K", "K", "ButtonSelect", "Select" } },
	siempre = {
		{ "sonido", "M", "M" },
		{ "vista", "V", "V", "DPadDown", "Cruceta ↓" },
		{ "levantarse", "Z", "Z", "DPadLeft", "Cruceta ←" },
	},
}

-- The robot actions of each role: sent only by the holder, with the role.
local ROL_DE = {
	golpeI = "Combate", golpeD = "Combate", tecnica = "Combate", misiles = "Misiles", escudo = "Escudos",
	energia = "Ingenieria", escaneo = "Sensores", reparar = "Reparacion", orden = "Capitan",
}

local DIGITOS = { One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8 }

local function buscarEn(grupo, nombre)
	for _, t in TECLAS[grupo] do
		if t[2] == nombre or t[4] == nombre then
			return t[1]
		end
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- What the local person is doing

local function ahora()
	return workspace:GetServerTimeNow()
end

local function fase()
	return partida:GetAttribute("Fase")
end

local function miBando()
	local team = jugador.Team
	if team == nil then
		return nil
	end
	for i, e in Config.Equipos do
		if e.nave == team.Name then
			return i
		end
	end
	return nil
end

local function robotDe(b)
	return b and carpetaRobots:FindFirstChild(Config.Equipos[b].id) or nil
end

local function humano()
	local c = jugador.Character
	return c and c:FindFirstChildOfClass("Humanoid") or nil
end

local function asiento()
	local h = humano()
	return h and h.SeatPart or nil
end

local function sentado()
	return asiento() ~= nil
end

local function tengo(rol)
	local r = robotDe(miBando())
	return r ~= nil and r:GetAttribute("Rol" .. rol) == jugador.UserId
end

local function duelando()
	local id = jugador.UserId
	return partida:GetAttribute("Duelista1") == id or partida:GetAttribute("Duelista2") == id
end

-- One's own living vehicle: its public entry in "Unidades", or nil.
local function miUnidad()
	local unidades = partida:FindFirstChild("Unidades")
	if unidades == nil then
		return nil
	end
	for _, u in unidades:GetChildren() do
		if u:GetAttribute("Dueno") == jugador.UserId and (u:GetAttribute("Vida") or 0) > 0 then
			return u
		end
	end
	return nil
end

local function enviar(nombre, ...)
	accion:FireServer(nombre, ...)
end

local function avisar(texto)
	llamar(Pantalla, "avisar", texto)
end

local function temprana(f)
	return f == "tanques" or f == "zords"
end

local function grupo()
	if duelando() then
		return "duelo"
	end
	local f = fase()
	if miUnidad() ~= nil or temprana(f) then
		return "unidad"
	end
	if f == "robots" and jugador:GetAttribute("Lider") == true and partida:GetAttribute("Etapa") == "cabeza" then
		return "cabeza"
	end
	return "robot"
end

---------------------------------------------------------------------------------------------
-- Actions

local function habilidad(rol)
	local r = robotDe(miBando())
	if r == nil then
		return
	end
	local elegido = rol
	if elegido == nil then
		for _, x in Config.Roles do
			if tengo(x.id) then
				elegido = x.id
				break
			end
		end
	end
	if elegido == nil then
		return
	end
	if (r:GetAttribute("Carga_" .. elegido) or 0) >= 100 then
		enviar("habilidad", elegido)
	elseif rol ~= nil then
		avisar("Esa habilidad todavía se está cargando")
	end
end

local function otraClase()
	local actual = jugador:GetAttribute("Clase")
	if actual == nil then
		local s = asiento()
		local rol = s and s:GetAttribute("Rol")
		local animal = rol and Config.Zords[rol]
		actual = animal and animal[4] or Config.OrdenClases[1]
	end
	local i = table.find(Config.OrdenClases, actual) or 0
	local nueva = Config.OrdenClases[i % #Config.OrdenClases + 1]
	local c = Config.Clases[nueva]
	enviar("clase", nueva)
	avisar(c.icono .. " " .. c.nombre .. ": " .. c.texto)
end

local function otroZelan()
	local b = miBando()
	local mio, rival = robotDe(b), robotDe(b and 3 - b)
	if mio == nil then
		return
	end
	local desde = jugador:GetAttribute("Zelan") or mio:GetAttribute("Zelan")
	local suyo = rival and rival:GetAttribute("Zelan")
	local i = 0
	for k, z in Zevozuv.Lista do
		if z.id == desde then
			i = k
		end
	end
	for paso = 1, #Zevozuv.Lista do
		local z = Zevozuv.Lista[(i + paso - 1) % #Zevozuv.Lista + 1]
		if z.id ~= suyo then
			enviar("zelan", z.id)
			return
		end
	end
end

local function otraArma()
	if Armas == nil or Armas.Lista == nil then
		return
	end
	local propia = jugador:GetAttribute("Arma")
	local ajenas = {}
	for _, p in Players:GetPlayers() do
		if p ~= jugador and p.Team == jugador.Team and p:GetAttribute("Arma") then
			ajenas[p:GetAttribute("Arma")] = true
		end
	end
	local i = 0
	for k, a in Armas.Lista do
		if a.id == propia then
			i = k
		end
	end
	for paso = 1, #Armas.Lista do
		local a = Armas.Lista[(i + paso - 1) % #Armas.Lista + 1]
		if not ajenas[a.id] then
			enviar("arma", a.id)
			return
		end
	end
end

local function usar(id)
	if id == "desacoplar" then
		local r = robotDe(miBando())
		if not (tengo("Capitan") and r and r:GetAttribute("Desacople") == "listo") then
			id = "subir"
		end
	end
	if id == "sonido" then
		local nombre = llamar(Sonido, "cambiar")
		if type(nombre) == "string" then
			avisar(nombre)
		end
		return
	elseif id == "bots" then
		enviar("bots")
		return
	elseif id == "empujar" then
		if duelando() then
			enviar("empujar")
		end
		return
	elseif id == "laser" then
		if duelando() then
			local mira = workspace.CurrentCamera.CFrame.LookVector
			enviar("laser", mira.X, mira.Z)
		end
		return
	elseif id == "quitarVirus" or id == "volverSilla" then
		enviar(jugador:GetAttribute("APie") ~= nil and "volverSilla" or "quitarVirus")
		return
	end
	if not sentado() then
		return
	end
	if id == "vista" then
		Camara.cambiar()
	elseif id == "levantarse" then
		if jugador:GetAttribute("Lider") == true and fase() ~= "espera" then
			avisar("👑 El líder no deja su puesto: tu equipo te necesita")
		else
			humano().Sit = false
		end
	elseif id == "otraClase" then
		otraClase()
	elseif (id == "ataque" or id == "salto") and Vuelo ~= nil and Vuelo.activo and Vuelo.punto then
		enviar(id, Vuelo.punto.X, Vuelo.punto.Y, Vuelo.punto.Z)
	elseif id == "agarrar" then
		local botin = Pantalla and Pantalla.botin
		if type(botin) == "table" and botin.rol then
			enviar("agarrar", botin.rol)
		end
	elseif ROL_DE[id] then
		if tengo(ROL_DE[id]) then
			enviar(id, ROL_DE[id])
		end
	else
		enviar(id)
	end
end

local function tocarRol(rol)
	if not sentado() then
		avisar("Primero siéntate en un puesto")
		return
	end
	local r = robotDe(miBando())
	local duenos = r and r:GetAttribute("Rol" .. rol)
	if fase() == "robots" and tengo(rol) then
		habilidad(rol)
	elseif asiento():GetAttribute("Rol") == rol then
		avisar("Este es tu asiento: usa Levantarse para dejarlo")
	elseif tengo(rol) then
		enviar("soltar", rol)
	elseif duenos ~= nil then
		avisar("Ese rol ya lo lleva alguien")
	else
		enviar("tomar", rol)
	end
end

-- Holding the attack: "ataque" again every 0.15 s (0.1 with the ship's sight).
local repite = nil -- { tecla, proximo }

local function mantener(tecla)
	usar("ataque")
	repite = { tecla = tecla, proximo = ahora() + 0.15 }
end

if Pantalla ~= nil then
	Pantalla.alUsar = usar
	Pantalla.alVotar = function(n)
		enviar("votar", n)
	end
	Pantalla.alElegirArma = function(id)
		enviar("arma", id)
	end
	Pantalla.alElegirZelan = function(id)
		enviar("zelan", id)
	end
	Pantalla.alMantener = function(entrada)
		mantener(entrada)
	end
	Pantalla.alTocarRol = tocarRol
end

---------------------------------------------------------------------------------------------
-- Keys

local function armaPermitida()
	local f = fase()
	return sentado() and (f == "espera" or (f == "tanques" and miUnidad() == nil))
end

local function clasePermitida()
	local f = fase()
	return sentado() and (f == "espera" or f == "tanques" or (f == "zords" and miUnidad() == nil))
end

UIS.InputBegan:Connect(function(entrada, usado)
	local nombre = entrada.KeyCode.Name
	local tipo = entrada.UserInputType.Name
	local f = fase()
	local enVehiculo = miUnidad() ~= nil

	-- 1. The technique.
	if (nombre == "Space" or nombre == "ButtonA") and (f == "robots" or f == "espera") and sentado()
		and not enVehiculo and tengo("Combate") and UIS:GetFocusedTextBox() == nil then
		local r = robotDe(miBando())
		local lista = r and (r:GetAttribute("ListaTecnica") or 0) <= ahora()
		if lista or nombre == "Space" then
			enviar("tecnica", "Combate")
			return
		end
	end
	-- 2. Abilities in the fight.
	if f == "robots" and sentado() and not enVehiculo then
		if nombre == "ButtonA" then
			local r = robotDe(miBando())
			for _, x in Config.Roles do
				if tengo(x.id) and r and (r:GetAttribute("Carga_" .. x.id) or 0) >= 100 then
					enviar("habilidad", x.id)
					return
				end
			end
		elseif DIGITOS[nombre] then
			local rol = Config.Roles[DIGITOS[nombre]].id
			if tengo(rol) then
				habilidad(rol)
			end
			return
		end
	end
	if usado then
		return
	end
	-- 3, 4, 5. Weapon, robot type and class choices.
	if buscarEn("armeria", nombre) and armaPermitida() then
		otraArma()
		return
	end
	if buscarEn("hangar", nombre) and f == "espera" and sentado() then
		otroZelan()
		return
	end
	if buscarEn("clase", nombre) and clasePermitida() then
		otraClase()
		return
	end
	-- 6. The group's key, or one that always works.
	local g = grupo()
	local id
	if tipo == "MouseButton1" then
		id = g == "duelo" and "laser" or (enVehiculo and "ataque" or nil)
	else
		id = buscarEn(g, nombre) or buscarEn("siempre", nombre)
	end
	if id == nil then
		return
	end
	if id == "ataque" then
		mantener(nombre)
	else
		usar(id)
	end
end)

UIS.InputEnded:Connect(function(entrada)
	if repite and entrada.KeyCode.Name == repite.tecla then
		repite = nil
	end
end)

UIS.WindowFocusReleased:Connect(function()
	repite = nil
end)

accion.OnClientEvent:Connect(function(nombre, a)
	if nombre == "aviso" then
		avisar(a)
	elseif nombre == "empujon" then
		local c = jugador.Character
		local raiz = c and c:FindFirstChild("HumanoidRootPart")
		if raiz and typeof(a) == "vector" then
			raiz.AssemblyLinearVelocity = a
		end
	end
end)

---------------------------------------------------------------------------------------------
-- Every frame

local faseVista = nil
local estabaSentado = false
local salto = nil -- jump power and height before sitting
local stick = { dueno = nil, avance = 0, lado = 0, cuando = 0 }
local pilotoVisto = nil

local function lugar(modelo)
	return modelo and modelo:GetAttribute("Lugar") or nil
end

-- The stick drives one's vehicle, or the robot when holding "Piloto".
local function palanca()
	local unidad = miUnidad()
	local dueno = nil
	if unidad then
		dueno = unidad.Name .. "#" .. tostring(unidad:GetAttribute("Vueltas"))
	elseif sentado() and tengo("Piloto") then
		dueno = "robot"
	end
	if dueno ~= stick.dueno then
		stick.dueno, stick.avance, stick.lado, stick.giro, stick.sube = dueno, 0, 0, nil, nil
	end
	if dueno == nil or controles == nil then
		return
	end
	local m = controles:GetMoveVector()
	local avance = math.round(-m.Z * 10) / 10
	local lado = math.round(m.X * 10) / 10
	local giro, sube = nil, nil
	if unidad and unidad:GetAttribute("Tipo") == "caza" and Vuelo ~= nil and Vuelo.activo then
		giro = math.round((Vuelo.giro or 0) * 100) / 100
		sube = math.round((Vuelo.sube or 0) * 100) / 100
	end
	local t = ahora()
	local cambio = avance ~= stick.avance or lado ~= stick.lado or giro ~= stick.giro or sube ~= stick.sube
	if cambio and t - stick.cuando >= 0.06 then
		stick.avance, stick.lado, stick.giro, stick.sube, stick.cuando = avance, lado, giro, sube, t
		if giro ~= nil then
			enviar("mover", avance, lado, giro, sube)
		else
			enviar("mover", avance, lado)
		end
	end
end

local function saltoSentado(si)
	local h = humano()
	if h == nil then
		return
	end
	if si then
		if salto == nil then
			salto = { h.JumpPower, h.JumpHeight }
		end
		h.JumpPower, h.JumpHeight = 0, 0
		h:SetStateEnabled(Enum.HumanoidStateType.Jumping, false)
	elseif salto ~= nil then
		h.JumpPower, h.JumpHeight = salto[1], salto[2]
		h:SetStateEnabled(Enum.HumanoidStateType.Jumping, true)
		salto = nil
	end
end

local function avisoPiloto(b)
	local f = fase()
	local r = robotDe(b)
	if f ~= "robots" or not sentado() or r == nil then
		pilotoVisto = nil
		return
	end
	local id = r:GetAttribute("RolPiloto")
	if id == pilotoVisto then
		return
	end
	pilotoVisto = id
	if id == jugador.UserId then
		llamar(Pantalla, "anunciar", "🦿 TÚ MUEVES EL ROBOT\nLos demás atacan y usan sus roles", Color3.fromRGB(255, 205, 70), 3)
	else
		local p = id and Players:GetPlayerByUserId(id)
		avisar("🦿 " .. (p and p.DisplayName or "Un bot") .. " mueve el robot")
	end
end

local function datosCamara(b, dt)
	local f = fase()
	local mio, rival = robotDe(b), robotDe(3 - b)
	local formato = mio and mio:GetAttribute("Formato") or 4
	local d = {
		fase = f,
		lado = Config.Equipos[b].lado,
		robot = lugar(mio),
		rival = lugar(rival),
		escala = (Config.Formatos[formato] or Config.Formatos[4]).escala,
		temblor = Efectos and Efectos.temblor or 0,
	}
	if f == "fusion" then
		local hasta = partida:GetAttribute("Hasta")
		local dura = Config.Fases.fusion.dura
		d.progreso = hasta and 1 - (hasta - ahora()) / dura or 0
	end
	local unidades = partida:FindFirstChild("Unidades")
	if partida:GetAttribute("Llegada") and jugador:GetAttribute("Lider") == true and unidades then
		local nave = unidades:FindFirstChild(b .. "_lider")
		d.llegada = nave and nave:GetAttribute("Lugar") or nil
	end
	local u = miUnidad()
	if u then
		d.unidad = { tipo = u:GetAttribute("Tipo"), lugar = u:GetAttribute("Lugar") }
		if Vuelo ~= nil and Vuelo.activo then
			d.mira = { giro = Vuelo.giro or 0, sube = Vuelo.sube or 0 }
		end
	end
	return d
end

-- The side whose robot celebrates: the winner in "fin" (0 for a draw), none while playing.
local function celebra(f)
	if f ~= "fin" then
		return nil
	end
	local g = partida:GetAttribute("Ganador")
	if g == 3 then
		g = partida:GetAttribute("ComodinGanoRobot")
	end
	return if g == 1 or g == 2 then g else 0
end

local function lugarDeUnidad(u)
	local l = u and u:GetAttribute("Lugar")
	if type(l) == "vector" then
		return l
	elseif type(l) == "table" then
		return l.Position
	end
	return nil
end

-- The lava banner: stage 2, seated, one's zord alive and on the ground.
local function peligroLava(f, estaSentado)
	local u = miUnidad()
	if f ~= "zords" or not estaSentado or u == nil or u:GetAttribute("Tipo") ~= "zord" or (u:GetAttribute("Vida") or 0) <= 0
		or u:GetAttribute("Volando") == true then
		return nil
	end
	local t = ahora()
	for _, k in { "Salto", "Picada" } do
		local x = u:GetAttribute(k)
		if type(x) == "number" and t - x >= 0 and t - x < 1 then
			return nil
		end
	end
	local l = u:GetAttribute("Lugar")
	return llamar(Lava, "peligro", if type(l) == "table" then l else nil)
end

-- Where a vehicle, robot or virus is drawn, by its key, and its flight height.
local function lugarDe(clave)
	local l, vuelo = llamar(Flota, "lugar", clave)
	if l ~= nil then
		return l, vuelo or 0
	end
	return llamar(Animador, "lugar", clave) or llamar(Objetos, "virus", clave), 0
end

RunService:BindToRenderStep("Zevozuv", Enum.RenderPriority.Camera.Value + 1, function(dt)
	palanca()

	local f = fase()
	llamar(Flota, "robots", f)
	llamar(Animador, "actualizar", dt, celebra(f))
	if f == "fusion" then
		llamar(Flota, "fusionar", dt)
	else
		llamar(Flota, "actualizar", dt)
	end
	llamar(Efectos, "actualizar", dt, lugarDe)
	llamar(Lava, "actualizar", dt)
	llamar(Objetos, "actualizar", dt, f == "tanques")
	llamar(Estadio, "actualizar")
	llamar(Gigante, "actualizar", dt)
	llamar(Sonido, "actualizar", dt)
	local estaSentado = sentado()
	if f ~= faseVista then
		faseVista = f
		if estaSentado then
			Camara.poner(f == "espera" and 1 or f == "fin" and 3 or 2)
		end
	elseif estaSentado and not estabaSentado and f ~= "espera" then
		Camara.poner(f == "fin" and 3 or 2)
	end
	saltoSentado(estaSentado)
	estabaSentado = estaSentado

	if repite then
		if miUnidad() == nil then
			repite = nil
		elseif ahora() >= repite.proximo then
			usar("ataque")
			repite.proximo = ahora() + ((Vuelo ~= nil and Vuelo.activo) and 0.1 or 0.15)
		end
	end

	local b = miBando()
	if b == nil then
		return
	end
	if not estaSentado then
		Camara.poner(1)
	end
	avisoPiloto(b)
	Camara.actualizar(dt, datosCamara(b, dt))
	llamar(Pantalla, "lava", peligroLava(f, estaSentado))
	llamar(Animador, "despejar", workspace.CurrentCamera.CFrame, lugarDeUnidad(miUnidad()))
end)

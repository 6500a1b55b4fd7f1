-- Bots on the game's own rules: the robot roles nobody plays and the ship brain.
local W = compilar("motor/mundo", getfenv())()
ponerMetaVector(W.metaVector)
local CFrame = W.geo.CFrame
local Config = W.requerir(W.compartido.Config)
local Robot = W.requerir(W.compartido.Robot)
local Mando = W.requerir(W.servidor.Mando)
local Pilotos = W.requerir(W.servidor.Pilotos)

local carpeta = W.nuevo("Folder")
carpeta.Name = "Robots"
carpeta.Parent = W.espacio
local function controlador(i)
	local e = Config.Equipos[i]
	local base = CFrame.Angles(0, e.lado > 0 and 0 or math.pi, 0) * CFrame.new(0, 0, Config.Robot.Inicio)
	return Mando.nuevo(Robot.construir(carpeta, e, base), base, i)
end
local uno, dos = controlador(1), controlador(2)

local function ahora()
	return W.espacio:GetServerTimeNow()
end

-- One decision of the robot bots with the roles `auto` automatic.
local function decidir(auto, pedidos)
	uno.espera = 0
	Pilotos.robot(uno, dos, function(rol)
		return auto[rol] == true
	end, function(nombre, rol)
		table.insert(pedidos, nombre .. ":" .. rol)
	end, ahora(), 0.2)
end

local function separar(d)
	Mando.reiniciar(uno)
	Mando.reiniciar(dos)
	uno.x, uno.z = 0, d
	dos.x, dos.z = 0, 0
end

caso("el Piloto bot guarda la distancia de su tipo", function()
	local quiere = Config.Robot.Alcance * uno.zelan.distancia * uno.escala
	for _, c in {
		{ quiere * 2, 0.8 },
		{ quiere * 1.01, 0.8 },
		{ quiere * 0.9, 0 },
		{ quiere * 0.7, -0.6 },
	} do
		separar(c[1])
		decidir({ Piloto = true }, {})
		cerca(uno.avance, c[2], 1e-6, `a {c[1]}`)
		cierto(math.abs(uno.lado) <= 0.6, "se mece de lado")
	end
end)

caso("un rol que no es automático no hace nada", function()
	separar(60)
	local pedidos = {}
	for _, r in Config.Roles do
		uno.carga[r.id] = 100
	end
	for _ = 1, 300 do
		decidir({}, pedidos)
	end
	igual(uno.avance, 0)
	igual(#pedidos, 0)
	igual(uno.modelo:GetAttribute("GolpeI"), -100)
	igual(uno.modelo:GetAttribute("GolpeD"), -100)
end)

caso("Combate golpea cerca; las habilidades cargadas se piden", function()
	separar(60)
	local pedidos = {}
	for _ = 1, 300 do
		decidir({ Combate = true, Misiles = true }, pedidos)
		W.paso(0.2)
		uno.carga.Misiles = 100
	end
	local golpes = (uno.modelo:GetAttribute("GolpeI") > -100 and 1 or 0) + (uno.modelo:GetAttribute("GolpeD") > -100 and 1 or 0)
	cierto(golpes > 0, "golpeó")
	cierto(table.find(pedidos, "habilidad:Misiles") ~= nil, "pidió la habilidad de Misiles")
	igual(table.find(pedidos, "habilidad:Combate"), nil, "sin carga no pide")
	cierto(table.find(pedidos, "agarrar:Combate") ~= nil, "intenta agarrar botín")
	igual(table.find(pedidos, "desacoplar:Capitan"), nil, "el Capitán no es automático")
end)

caso("bots: el nivel da la vuelta 1, 2, 3, 1", function()
	Pilotos.nivel = 1
	local vistos = {}
	for _ = 1, 4 do
		table.insert(vistos, Pilotos.siguienteNivel())
	end
	igual(table.concat(vistos, ","), "2,3,1,2")
	Pilotos.nivel = Config.Bots.Nivel
end)

-- A ship as the vehicles keep it.
local function nave(x, y, z, extra)
	local u = { x = x, y = y, z = z, giro = 0, sube = 0, vida = 90, viva = true, tipo = "caza", rol = 2 }
	for k, v in extra or {} do
		u[k] = v
	end
	return u
end

caso("la nave bot: apunta a su destino y la del líder vuelve a reparar", function()
	separar(260)
	-- A plain ship makes passes at a zone of the rival robot.
	local u = nave(0, 60, -300)
	Pilotos.nave(u, dos, {}, {}, ahora(), 0.2)
	igual(u.avance, 1)
	cierto(math.abs(u.miraGiro - math.pi) < 0.4 or math.abs(u.miraGiro + math.pi) < 0.4, "mira hacia el robot rival (+Z)")
	cierto(math.abs(u.miraSube) <= Config.Caza.Inclina + 1e-6, "inclinación dentro del límite")
	igual(Pilotos.nave(u, dos, {}, {}, ahora(), 0.05), nil, "entre decisiones no hace nada")

	-- The leader's ship, its robot hurt and near: reinforces.
	uno.vida = uno.vidaMax * 0.5
	local lider = nave(uno.x + 20, 80, uno.z, { lider = true, listoApoyo = 0, rol = 1 })
	igual(Pilotos.nave(lider, dos, {}, {}, ahora(), 0.2, uno), "apoyo")
	-- Far away: flies home, above its robot.
	local lejos = nave(uno.x, 80, uno.z - 400, { lider = true, listoApoyo = 0, rol = 1 })
	local a = Pilotos.nave(lejos, dos, {}, {}, ahora(), 0.2, uno)
	cierto(a ~= "apoyo", "lejos no refuerza")
	cierto(math.abs(lejos.miraGiro - math.pi) < 0.05 or math.abs(lejos.miraGiro + math.pi) < 0.05, "vuelve hacia su robot")
	-- Whole and healthy: no reinforcement.
	uno.vida = uno.vidaMax
	local sano = nave(uno.x + 20, 80, uno.z, { lider = true, listoApoyo = 0, rol = 1 })
	cierto(Pilotos.nave(sano, dos, {}, {}, ahora(), 0.2, uno) ~= "apoyo", "sin daño no refuerza")
end)
